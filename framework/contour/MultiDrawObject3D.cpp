/*
 * Turns world-space capsules and quadrilaterals into cuts on a slab's contours and redraws the
 * result. A cut needs existing contours, which Create supplies. It first passes a box test against
 * the drawn mesh, is then shifted by the object's position and goes to Subtract, which lets
 * ReContours rework the list.
 */
#include "framework/contour/MultiDrawObject3D.h"

#include <algorithm>

#include "platform/engine/object/Transform.h"

using engine::Vector2;
using engine::Vector3;

void MultiDrawObject3D::Create(Vector2 size, Vector2 sizeReal) {
  Size = size;
  SizeREAL = sizeReal;
  contour::ContourShape start;
  start.Z = Z;
  start.SetRectangle(Size);
  points = std::move(start.points);
  Draw();
}

bool MultiDrawObject3D::BoxMeetsMesh(Vector2 mn, Vector2 mx) const {
  engine::Bounds drawn;
  if (!WorldBounds(drawn)) return false;
  engine::Bounds box;
  // Min and max keep the box ordered when H is negative.
  box.SetMinMax(Vector3(mn.x, mn.y, std::min(Z, Z + H)), Vector3(mx.x, mx.y, std::max(Z, Z + H)));
  return box.Intersects(drawn);
}

bool MultiDrawObject3D::Subtract(contour::Contour cut) {
  // ReContours takes the last contour as the cut and removes it again, so it must be appended
  // last.
  points.push_back(std::move(cut));
  contour::CutScratch scratch;
  scratch.crossPoint.swap(_CrossPoint);
  scratch.delContours.swap(_DelContours);
  const bool answer = contour::ReContours(points, Z, scratch);
  _CrossPoint.swap(scratch.crossPoint);
  _DelContours.swap(scratch.delContours);
  // Needed even when the answer is false: a cut that swallows a whole contour deletes it without
  // producing a new one.
  Draw();
  return answer;
}

bool MultiDrawObject3D::AddContour(Vector2 pos1, Vector2 pos2, float R) {
  if (points.empty()) return false;
  const Vector2 lo(std::min(pos1.x, pos2.x) - R, std::min(pos1.y, pos2.y) - R);
  const Vector2 hi(std::max(pos1.x, pos2.x) + R, std::max(pos1.y, pos2.y) + R);
  if (!BoxMeetsMesh(lo, hi)) return false;
  const Vector3 at = transform->position();
  const Vector2 origin(at.x, at.y);
  return Subtract(contour::MakeCapsuleContour(pos1 - origin, pos2 - origin, R, Z));
}

bool MultiDrawObject3D::AddContour(Vector2 pos1, Vector2 pos2, Vector2 pos3, Vector2 pos4) {
  if (points.empty()) return false;
  const Vector2 lo = Vector2::Min(Vector2::Min(pos1, pos2), Vector2::Min(pos3, pos4));
  const Vector2 hi = Vector2::Max(Vector2::Max(pos1, pos2), Vector2::Max(pos3, pos4));
  if (!BoxMeetsMesh(lo, hi)) return false;
  if (contour::Equals(pos1, pos2) || contour::Equals(pos3, pos4)) return false;
  const Vector3 at = transform->position();
  const Vector2 o(at.x, at.y);
  return Subtract(contour::MakeQuadContour(pos1 - o, pos2 - o, pos3 - o, pos4 - o, Z));
}
