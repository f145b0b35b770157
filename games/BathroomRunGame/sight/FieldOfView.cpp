/*
 * Takes the arcs visible from a plan point, cuts them to the view angle around the facing
 * direction, builds a triangle fan from them and answers whether a point is seen. UpdateVisibility
 * sets the origin and direction first, then gets the arcs, then calls SetupMesh, which relies on
 * all three. SetupMesh leaves the cut arcs in visibleArcs, so IsInView tests against the same cone
 * that is drawn.
 */
#include "games/BathroomRunGame/sight/FieldOfView.h"

#include <algorithm>
#include <cmath>

#include "framework/math/MathUtils.h"

namespace BathroomRunGame {

using engine::Vector2;
using engine::Vector3;

namespace {

// A stretch of the cone in degrees that does not cross 0, so it compares directly with arc ranges.
struct Window {
  float start, end;
};

}  // namespace

FieldOfView::FieldOfView() { viewMesh.MarkDynamic(); }

void FieldOfView::Init(VisibilityChecker* checker, float angle, float range) {
  visibilityChecker = checker;
  viewAngle = angle;
  viewRange = range;
}

void FieldOfView::UpdateVisibility(Vector3 position, Vector3 forward) {
  origin = Vector2(position.x, position.z);
  direction = MathUtils::GetNormalizeAngle(forward.x, forward.z);
  if (visibilityChecker != nullptr) {
    visibilityChecker->GetVisibility(origin, visibleArcs);
  } else {
    // With no arcs the mesh keeps just its centre vertex and IsInView answers false.
    visibleArcs.clear();
  }
  SetupMesh(viewMesh, viewAngle, viewRange);
}

// Turns the offset from the origin by 90 - direction degrees, so the facing direction always lands
// on +z: facing 0, the offset (1, 0) becomes (0, 0, 1).
Vector3 FieldOfView::ToMeshVertex(Vector2 planPoint) const {
  const Vector2 d = planPoint - origin;
  return {cosAngle * d.x - sinAngle * d.y, 0.0f, cosAngle * d.y + sinAngle * d.x};
}

void FieldOfView::AddArcToMesh(const VisibleArc& arc, float range) {
  // Arcs already in the fan, counted before this one's vertices go in: vertex 0 is the centre, so
  // the first arc makes triangle 0, 1, 2 and the second 0, 3, 4.
  const auto m = static_cast<uint32_t>(vertices.size() - 1) / 2;
  vertices.push_back(ToMeshVertex(arc.leftPoint));
  vertices.push_back(ToMeshVertex(arc.rightPoint));
  // Range only scales the UVs, which stay unrotated: a point 5 away with range 10 lies 0.5 from
  // the UV centre.
  uvs.push_back((arc.leftPoint - origin) / range);
  uvs.push_back((arc.rightPoint - origin) / range);
  triangles.push_back(0);
  triangles.push_back(2 * m + 1);
  triangles.push_back(2 * m + 2);
}

void FieldOfView::SetupMesh(engine::Mesh& mesh, float angle, float range) {
  const float theta = (90.0f - direction) * DEG_TO_RAD;
  sinAngle = std::sin(theta);
  cosAngle = std::cos(theta);
  vertices.clear();
  uvs.clear();
  triangles.clear();
  vertices.emplace_back(0.0f, 0.0f, 0.0f);
  uvs.emplace_back(0.0f, 0.0f);

  if (angle < 359.99999) {
    const float lo = direction - angle / 2.0f;
    const float hi = direction + angle / 2.0f;
    Window windows[2];
    int windowCount = 2;
    // Facing 10 with a 90 degree cone gives lo = -35 and hi = 55, hence the windows 0 to 55 and
    // 325 to 360.
    if (lo < 0.0f) {
      windows[0] = {0.0f, hi};
      windows[1] = {lo + 360.0f, 360.0f};
    } else if (hi > 360.0f) {
      windows[0] = {0.0f, hi - 360.0f};
      windows[1] = {lo, 360.0f};
    } else {
      windows[0] = {lo, hi};
      windowCount = 1;
    }
    // Every arc is clipped against each window in turn and keeps each non-empty part, so an arc
    // crossing from one window into the other keeps both parts; the lower window comes first,
    // which keeps the parts sorted by start angle.
    clippedArcs.clear();
    for (int w = 0; w < windowCount; ++w) {
      for (const VisibleArc& arc : visibleArcs) {
        const float a = arc.angleRange.x;
        const float e = arc.angleRange.y;
        const float from = std::max(a, windows[w].start);
        const float to = std::min(e, windows[w].end);
        if (to - EPSILON < from) continue;
        Vector2 right = arc.rightPoint;
        Vector2 left = arc.leftPoint;
        // An end the window moved is placed anew where its ray meets the arc's segment; an
        // untouched end keeps its exact point.
        if (std::fabs(from - a) > EPSILON)
          right = MathUtils::RaySegmentIntersection_Simple(origin, from * DEG_TO_RAD, arc.rightPoint, arc.leftPoint);
        if (std::fabs(to - e) > EPSILON)
          left = MathUtils::RaySegmentIntersection_Simple(origin, to * DEG_TO_RAD, arc.rightPoint, arc.leftPoint);
        clippedArcs.emplace_back(Vector2(from, to), left, right);
        AddArcToMesh(clippedArcs.back(), range);
      }
    }
    // The parts cut away are gone until visibleArcs is filled again.
    visibleArcs.swap(clippedArcs);
  } else {
    for (const VisibleArc& arc : visibleArcs) AddArcToMesh(arc, range);
  }

  mesh.Clear();
  mesh.EditVertices() = vertices;
  mesh.EditUVs() = uvs;
  mesh.EditTriangles() = triangles;
  mesh.MarkChanged();
}

// The binary search needs the arcs sorted by angle and disjoint, with angle in degrees on the same
// turn as theirs.
bool FieldOfView::IsInView(float angle, float distance) const {
  if (visibleArcs.empty() || distance > viewRange + EPSILON) return false;
  int lo = 0;
  int hi = static_cast<int>(visibleArcs.size()) - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const VisibleArc& arc = visibleArcs[mid];
    if (angle < arc.angleRange.x - EPSILON) {
      hi = mid - 1;
    } else if (angle > arc.angleRange.y + EPSILON) {
      lo = mid + 1;
    } else {
      // The match allows EPSILON beyond either end; clamping brings the ray back onto the segment
      // before the distance is measured.
      const float c = std::clamp(angle, arc.angleRange.x, arc.angleRange.y);
      const Vector2 h = MathUtils::RaySegmentIntersection_Simple(origin, c * DEG_TO_RAD, arc.rightPoint, arc.leftPoint);
      return distance <= (h - origin).magnitude() + EPSILON;
    }
  }
  return false;
}

// Empties the mesh alone; the arcs IsInView reads stay.
void FieldOfView::Clear() { viewMesh.Clear(); }

}  // namespace BathroomRunGame
