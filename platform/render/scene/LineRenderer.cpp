/*
 * Turns lists of points into flat ribbons that face the camera. Both renderers build matching
 * arrays of points, widths and colours in Collect and pass them to CollectStrip, which adds one
 * blended piece of geometry. A line gets its points from callers, while a trail records its own in
 * LateUpdate as its object moves and drops them by age.
 */
#include "platform/render/scene/LineRenderer.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/DrawCollector.h"

namespace engine {

// Widths and colours are read at the same index as the points, so both must be at least as long.
void CollectStrip(const std::vector<Vector3>& pts, const std::vector<float>& widths, const std::vector<Color>& colors,
                  Vector3 eye, const Material* material, int sortingOrder, DrawCollector& out) {
  size_t n = pts.size();
  if (n < 2) return;
  std::vector<BatchVertex> v(n * 2);
  std::vector<uint32_t> idx;
  idx.reserve((n - 1) * 6);
  Vector3 centre;
  for (size_t i = 0; i < n; ++i) {
    // The direction at a point runs from its previous to its next neighbour, which smooths
    // corners; the end points use themselves for the missing one.
    Vector3 tangent = pts[std::min(i + 1, n - 1)] - pts[i == 0 ? 0 : i - 1];
    // Perpendicular to both the line and the view direction, so the ribbon shows its full width;
    // half goes to each side.
    Vector3 side = Vector3::Cross(tangent, eye - pts[i]).normalized() * (widths[i] * 0.5f);
    Color32 c = Color32::From(colors[i] * (material ? material->color() : Color::white()));
    // Texture u follows the point index, not the length travelled.
    float u = n > 1 ? static_cast<float>(i) / (n - 1) : 0;
    v[i * 2] = {pts[i] - side, {u, 0}, c};
    v[i * 2 + 1] = {pts[i] + side, {u, 1}, c};
    centre += pts[i];
    if (i + 1 < n) {
      uint32_t a = static_cast<uint32_t>(i * 2);
      // Even vertices lie on one edge, odd ones on the other. For i = 1, a is 2 and the triangles
      // are 2, 4, 5 and 2, 5, 3.
      idx.insert(idx.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
  }
  Texture* tex = material ? material->mainTexture().get() : nullptr;
  // Anything but additive becomes alpha, even an opaque material. The whole strip sorts by one
  // depth, that of its average point.
  BlendMode blend = material && material->blend == BlendMode::ADDITIVE ? BlendMode::ADDITIVE : BlendMode::ALPHA;
  out.AddGeometry(tex, blend, v.data(), v.size(), idx.data(), idx.size(), sortingOrder, out.DepthOf(centre / float(n)));
}

void LineRenderer::SetPosition(int i, Vector3 p) {
  if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
}

Vector3 LineRenderer::GetPosition(int i) const {
  return i >= 0 && i < positionCount() ? positions[static_cast<size_t>(i)] : Vector3();
}

void LineRenderer::Collect(const Camera& camera, DrawCollector& out) {
  if (positions.size() < 2) return;
  // A copy, so the transform and the closing point leave the stored positions alone.
  std::vector<Vector3> pts = positions;
  if (!useWorldSpace) {
    Matrix4x4 m = transform->localToWorldMatrix();
    for (Vector3& p : pts) p = m.MultiplyPoint3x4(p);
  }
  // Added before the blend is computed, so four points make five entries and the end width and
  // colour are reached back at the start.
  if (loop) pts.push_back(pts.front());
  std::vector<float> widths(pts.size());
  std::vector<Color> colors(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    float t = pts.size() > 1 ? static_cast<float>(i) / (pts.size() - 1) : 0;
    widths[i] = startWidth + (endWidth - startWidth) * t;
    colors[i] = Color::Lerp(startColor, endColor, t);
  }
  CollectStrip(pts, widths, colors, camera.transform->position(), sharedMaterial().get(), sortingOrder, out);
}

void TrailRenderer::LateUpdate() {
  float dt = Time::deltaTime();
  // All points age alike and new ones go to the back, so the front is the oldest and the removal
  // below can stop at the first one still young enough.
  for (Point& p : points) p.age += dt;
  while (!points.empty() && points.front().age >= time) points.erase(points.begin());
  // Checked after ageing, so a trail that has stopped emitting still fades away.
  if (!emitting) return;
  Vector3 here = transform->position();
  if (points.empty() || Vector3::Distance(points.back().position, here) >= minVertexDistance) {
    points.push_back({here, 0.0f});
  }
}

void TrailRenderer::Collect(const Camera& camera, DrawCollector& out) {
  if (points.size() < 2 || time <= 0) return;
  std::vector<Vector3> pts;
  std::vector<float> widths;
  std::vector<Color> colors;
  // Newest first: the head of the trail has the start width and colour.
  for (auto it = points.rbegin(); it != points.rend(); ++it) {
    // A point 0.5 s old in a trail of 2 s gives t = 0.25; widths from 0.2 to 0 then give 0.15.
    float t = Mathf::Clamp01(it->age / time);
    pts.push_back(it->position);
    widths.push_back(startWidth + (endWidth - startWidth) * t);
    colors.push_back(Color::Lerp(startColor, endColor, t));
  }
  CollectStrip(pts, widths, colors, camera.transform->position(), sharedMaterial().get(), sortingOrder, out);
}

}  // namespace engine
