#pragma once
// Grid snapping, point equality, point-on-segment and segment crossing for drawn contours.
// Kept inline and private to the contour kernel: these run in its innermost loops.
#include <cmath>
#include <vector>

#include "platform/engine/math/Vector3.h"

namespace contour {

using engine::Vector2;
using engine::Vector3;
using Contour = std::vector<Vector3>;

inline constexpr float EPS = 0.001f;
// Points closer than this (in x, y) are the same point.
inline constexpr float SAME_POINT = 0.0001f;

// Snaps to the 0.001 grid; halves go to the even multiple. A quotient within float noise of a
// half counts as that half (0.0015f / 0.001f is 1.4999999), as the shared Expantions.Round does.
inline float Round(float f) {
  double q = static_cast<double>(f) / static_cast<double>(EPS);
  const double half = std::floor(q) + 0.5;
  if (std::fabs(q - half) <= std::fabs(q) * 4.0e-7) q = half;
  return static_cast<float>(std::nearbyint(q)) * EPS;
}
inline Vector3 Round(Vector3 v) { return {Round(v.x), Round(v.y), Round(v.z)}; }

inline float DistanceXY(Vector3 a, Vector3 b) {
  float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

inline bool Equals(Vector3 a, Vector3 b) {
  float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy < SAME_POINT * SAME_POINT;
}

// Whether p lies on the segment s-e: the detour through p is no longer than the segment.
inline bool HasPointLies(Vector3 s, Vector3 e, Vector3 p) {
  return std::fabs(DistanceXY(s, e) - DistanceXY(s, p) - DistanceXY(p, e)) <= SAME_POINT;
}

// Crossing of segments p1-p2 and p3-p4 after snapping their ends to the grid. Touching at an end
// counts; parallel segments never cross. The crossing has z = 0.
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }

// Whether the x-y boxes of segments a-b and c-d come within `margin` of each other.
inline bool BoxesNear(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float margin) {
  return Max(a.x, b.x) + margin >= Min(c.x, d.x) && Max(c.x, d.x) + margin >= Min(a.x, b.x) &&
         Max(a.y, b.y) + margin >= Min(c.y, d.y) && Max(c.y, d.y) + margin >= Min(a.y, b.y);
}

inline bool Intersect(Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4, Vector3& out) {
  // Snapping moves each end by at most half a step, so boxes further apart than a step never meet.
  if (!BoxesNear(p1, p2, p3, p4, 1.1f * EPS)) return false;
  double x1 = Round(p1.x), y1 = Round(p1.y), x2 = Round(p2.x), y2 = Round(p2.y);
  double x3 = Round(p3.x), y3 = Round(p3.y), x4 = Round(p4.x), y4 = Round(p4.y);
  double h = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
  if (h == 0.0) return false;
  double ua = ((x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3)) / h;
  double ub = ((x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3)) / h;
  if (ua < 0.0 || ua > 1.0 || ub < 0.0 || ub > 1.0) return false;
  out = Vector3(static_cast<float>(x1 + (x2 - x1) * ua), static_cast<float>(y1 + (y2 - y1) * ua), 0.0f);
  return true;
}

// Clockwise in x-right, y-up, judged at the first vertex of smallest x.
inline bool HasClockwise(const Contour& c) {
  if (c.empty()) return false;
  size_t n = c.size(), at = 0;
  for (size_t i = 1; i < n; ++i) {
    if (c[i].x < c[at].x) at = i;
  }
  Vector3 a = c[at == 0 ? n - 1 : at - 1], p = c[at], b = c[at + 1 == n ? 0 : at + 1];
  return (a.x - p.x) * (b.y - p.y) - (a.y - p.y) * (b.x - p.x) > 0.0f;
}

// Even-odd test over a horizontal ray to the left of p; points on an edge count as inside.
inline bool IsInside(const Contour& c, Vector3 p) {
  size_t n = c.size();
  bool inside = false;
  for (size_t k = 0; k < n; ++k) {
    Vector3 a = c[k == 0 ? n - 1 : k - 1] - p, b = c[k] - p;
    bool aBelow = a.y < 0.0f, bBelow = b.y < 0.0f;
    if (aBelow == bBelow) continue;
    float s = a.x * b.y - a.y * b.x;
    if (!aBelow ? s >= 0.0f : s <= 0.0f) inside = !inside;
  }
  return inside;
}

// Twice the signed area (positive counter-clockwise), in double for long thin contours.
inline double SignedArea2(const Contour& c) {
  double s = 0.0;
  size_t n = c.size();
  for (size_t k = 0, p = n - 1; k < n; p = k++) {
    s += static_cast<double>(c[p].x) * c[k].y - static_cast<double>(c[k].x) * c[p].y;
  }
  return s;
}

struct Box2 {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool Overlaps(const Box2& o, float margin) const {
    return minX - margin <= o.maxX && o.minX - margin <= maxX && minY - margin <= o.maxY && o.minY - margin <= maxY;
  }
  bool Contains(Vector3 p, float margin) const {
    return p.x >= minX - margin && p.x <= maxX + margin && p.y >= minY - margin && p.y <= maxY + margin;
  }
};

inline Box2 BoxOf(const Contour& c) {
  Box2 b;
  if (c.empty()) return b;
  b = {c[0].x, c[0].y, c[0].x, c[0].y};
  for (const Vector3& p : c) {
    b.minX = Min(b.minX, p.x);
    b.maxX = Max(b.maxX, p.x);
    b.minY = Min(b.minY, p.y);
    b.maxY = Max(b.maxY, p.y);
  }
  return b;
}

}  // namespace contour
