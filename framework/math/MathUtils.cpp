/*
 * Normalizes angles and tests points against lines, segments and rays, largely through 2D cross
 * products compared with EPS. RaySegmentIntersection_Simple turns its angle into a direction for
 * the inline routine in the header, which comes back to RayAlongParallelSegment when the two lines
 * are nearly parallel.
 */
#include "framework/math/MathUtils.h"

#include <algorithm>
#include <cmath>

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float RAD_TO_DEG = 57.29578f;

float Cross(Vector2 u, Vector2 v) { return u.x * v.y - u.y * v.x; }

// The engine's Atan2 works in double precision and rounds the result to float.
float Atan2(float y, float x) { return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))); }

}  // namespace

float MathUtils::GetNormalizeAngle(float x, float y) { return NormalizeAngle(Atan2(y, x) * RAD_TO_DEG); }

float MathUtils::GetNormalizeAngle2D(Vector3 direction) {
  return NormalizeAngle(Atan2(direction.z, direction.x) * RAD_TO_DEG);
}

float MathUtils::NormalizeAngle(float angle) {
  // Stepping by whole turns never ends for infinities and crawls for huge values.
  if (!std::isfinite(angle)) return 0.0f;
  // Ten turns or more are cut down first, which bounds the loops below; adding 0.0f turns a
  // negative zero into plain zero.
  if (std::fabs(angle) >= 3600.0f) angle = std::fmod(angle, 360.0f) + 0.0f;
  while (angle < 0.0f) angle += 360.0f;
  while (angle >= 360.0f) angle -= 360.0f;
  // A tiny negative such as -1e-9 rounds to exactly 360 in the first loop, and the second brings
  // it to 0.
  return angle;
}

bool MathUtils::IsInBetweenAngle(float a, float a0, float a1) {
  const double x = a, lo = a0, hi = a1;
  // Bounds must be ascending. With 10 and 350 the width is 340, so the match is x <= 10 or x >=
  // 350, the narrow arc through 0.
  if (hi - lo <= 180.0) return lo - EPS <= x && x <= hi + EPS;
  return x <= lo + EPS || x >= hi - EPS;
}

bool MathUtils::IsStrictlyInBetweenAngle(float a, float a0, float a1) {
  const double x = a, lo = a0, hi = a1;
  if (hi - lo <= 180.0) return lo + EPS <= x && x <= hi - EPS;
  return x <= lo - EPS || x >= hi + EPS;
}

bool MathUtils::IsCollinear(Vector2 p0, Vector2 p1, Vector2 p2) {
  return std::fabs(static_cast<double>(Cross(p1 - p0, p2 - p0))) < EPS;
}

bool MathUtils::IsOnSegment(Vector2 p, Vector2 p0, Vector2 p1) {
  const Vector2 d = p1 - p0;
  const Vector2 w = p - p0;
  // The negated comparison also rejects NaN.
  if (!(std::fabs(static_cast<double>(Cross(d, w))) < EPS)) return false;
  // Dividing by y when d.x is tiny handles vertical segments. A zero-length segment yields NaN or
  // infinity, which fails the range test.
  const double t =
      std::fabs(static_cast<double>(d.x)) > EPS ? static_cast<double>(w.x / d.x) : static_cast<double>(w.y / d.y);
  return -EPS < t && t < 1.00001;
}

float MathUtils::IsLeft(Vector2 p0, Vector2 p1, Vector2 p2) {
  return (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
}

bool MathUtils::IsSamePoint(Vector2 p0, Vector2 p1) {
  return std::fabs(static_cast<double>(p0.x - p1.x)) < EPS && std::fabs(static_cast<double>(p0.y - p1.y)) < EPS;
}

Vector2 MathUtils::ClosestPointToSegment(Vector2 p, Vector2 p0, Vector2 p1) {
  const Vector2 d = p1 - p0;
  const float k = Vector2::Dot(p - p0, d);
  // A zero-length segment has k = 0 and returns here, so the division below never sees dd = 0.
  if (k <= 0.0f) return p0;
  const float dd = Vector2::Dot(d, d);
  if (k >= dd) return p1;
  return p0 + d * (k / dd);
}

Vector2 MathUtils::RaySegmentIntersection_Simple(Vector2 p, float angle, Vector2 p0, Vector2 p1) {
  return RaySegmentIntersectionAlong(p, Vector2(std::cos(angle), std::sin(angle)), p0, p1);
}

Vector2 MathUtils::RayAlongParallelSegment(Vector2 p, Vector2 r, Vector2 p0, Vector2 p1) {
  const Vector2 w = p0 - p;
  const Vector2 v = p1 - p;
  const bool useX = std::fabs(static_cast<double>(r.x)) > EPS;
  const float rc = useX ? r.x : r.y;
  // Ends at 5 and 3 along the ray give 3; ends at -2 and 4 clamp to 0, which returns p itself.
  const float s = std::max(std::min((useX ? w.x : w.y) / rc, (useX ? v.x : v.y) / rc), 0.0f);
  return p + r * s;
}
