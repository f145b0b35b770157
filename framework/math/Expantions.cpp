/*
 * Snaps contour coordinates to a grid and answers orientation, on-segment and crossing questions
 * about them. Eps is shared state: it is the grid step in Round and, divided by ten, the tolerance
 * of HasPointLies and Equals.
 */
#include "framework/math/Expantions.h"

#include <cmath>

using engine::Vector2;
using engine::Vector3;

float Expantions::Eps = 0.001f;

namespace {

float PlaneDistance(Vector3 a, Vector3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

float Expantions::Round(float f) {
  double q = static_cast<double>(f) / static_cast<double>(Eps);
  // 0.0015f / 0.001f is 1.4999999 in binary; a quotient within float noise of a half is that half,
  // so halves of the decimal grid go to the even multiple as written.
  const double half = std::floor(q) + 0.5;
  // With Eps 0.001, 0.0015 becomes q = 1.5 and rounds to 2, giving 0.002; 0.0025 becomes 2.5 and
  // also gives 0.002. This relies on nearbyint's default rounding mode.
  if (std::fabs(q - half) <= std::fabs(q) * 4.0e-7) q = half;
  return static_cast<float>(std::nearbyint(q) * static_cast<double>(Eps));
}

Vector2 Expantions::Round(Vector2 v) { return {Round(v.x), Round(v.y)}; }

Vector3 Expantions::Round(Vector3 v) { return {Round(v.x), Round(v.y), Round(v.z)}; }

bool Expantions::HasСlockwise(const std::vector<Vector3>& points) {
  if (points.empty()) return false;
  const size_t n = points.size();
  // The leftmost vertex of a simple outline is a convex corner, so the turn there gives the
  // direction of the whole outline.
  size_t c = 0;
  for (size_t i = 1; i < n; ++i) {
    if (points[i].x < points[c].x) c = i;
  }
  const Vector3& a = points[c == 0 ? n - 1 : c - 1];
  const Vector3& b = points[c == n - 1 ? 0 : c + 1];
  const Vector3& v = points[c];
  return (a.x - v.x) * (b.y - v.y) - (a.y - v.y) * (b.x - v.x) > 0.0f;
}

bool Expantions::HasPointLies(Vector3 s, Vector3 e, Vector3 p) {
  return std::fabs(PlaneDistance(s, e) - PlaneDistance(s, p) - PlaneDistance(p, e)) <= Eps / 10.0f;
}

Vector3 Expantions::getPointOfIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4) {
  p1 = Round(p1);
  p2 = Round(p2);
  p3 = Round(p3);
  p4 = Round(p4);
  // Zero for parallel directions, so overlapping collinear segments also report no crossing.
  const float h = (p4.y - p3.y) * (p2.x - p1.x) - (p4.x - p3.x) * (p2.y - p1.y);
  if (h != 0.0f) {
    const float ua = ((p4.x - p3.x) * (p1.y - p3.y) - (p4.y - p3.y) * (p1.x - p3.x)) / h;
    const float ub = ((p2.x - p1.x) * (p1.y - p3.y) - (p2.y - p1.y) * (p1.x - p3.x)) / h;
    if (ua >= 0.0f && ua <= 1.0f && ub >= 0.0f && ub <= 1.0f) {
      const Vector2 q = p1 + (p2 - p1) * ua;
      return {q.x, q.y, 0.0f};
    }
  }
  // Callers must test z, because (0, 0) is also a valid crossing.
  return {0.0f, 0.0f, -1.0f};
}

bool Expantions::Equals(Vector3 a, Vector3 b) { return PlaneDistance(a, b) < Eps / 10.0f; }
