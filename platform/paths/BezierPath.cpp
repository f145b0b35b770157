/*
 * Reads, edits and evaluates a chain of cubic segments in which neighbours share an anchor, so
 * segment s starts at point 3s.
 */
#include "platform/paths/BezierPath.h"

#include <algorithm>

namespace engine::paths {

BezierPath BezierPath::Straight(Vector3 a, Vector3 b) {
  return BezierPath({a, Vector3::Lerp(a, b, 1.0f / 3.0f), Vector3::Lerp(a, b, 2.0f / 3.0f), b});
}

Vector3 BezierPath::GetPoint(int i) const {
  // An empty path must leave here, as std::clamp is undefined with an upper bound of -1 below 0.
  if (points_.empty()) return Vector3::zero();
  return points_[static_cast<size_t>(std::clamp(i, 0, NumPoints() - 1))];
}

bool BezierPath::MovePoint(int i, Vector3 position) {
  if (i < 0 || i >= NumPoints()) return false;
  points_[static_cast<size_t>(i)] = position;
  return true;
}

std::array<Vector3, 4> BezierPath::GetPointsInSegment(int segment) const {
  // With 7 points, segment 5 clamps to 1 and reads points 3 to 6; with 2 points, GetPoint repeats
  // the last one.
  const int s = std::clamp(segment, 0, std::max(NumSegments() - 1, 0)) * 3;
  return {GetPoint(s), GetPoint(s + 1), GetPoint(s + 2), GetPoint(s + 3)};
}

Vector3 BezierPath::EvaluateCubic(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1.0f - t;
  return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

Vector3 BezierPath::EvaluateCubicDerivative(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1.0f - t;
  return (b - a) * (3 * u * u) + (c - b) * (6 * u * t) + (d - c) * (3 * t * t);
}

}  // namespace engine::paths
