#pragma once
// A piecewise cubic Bezier curve in 3D, kept as its control points in the order anchor, control,
// control, anchor, ... (3n + 1 points for n segments). Plain data: no engine objects.
#include <array>
#include <vector>

#include "platform/engine/math/Vector3.h"

namespace engine::paths {

class BezierPath {
 public:
  BezierPath() = default;
  // Points beyond the last whole segment are kept but shape nothing.
  explicit BezierPath(std::vector<Vector3> controlPoints) : points_(std::move(controlPoints)) {}
  // One straight segment from a to b, its controls at the thirds.
  static BezierPath Straight(Vector3 a, Vector3 b);

  int NumPoints() const { return static_cast<int>(points_.size()); }
  int NumSegments() const { return points_.size() < 4 ? 0 : static_cast<int>((points_.size() - 1) / 3); }
  // Index clamped to the list; the origin for an empty path.
  Vector3 GetPoint(int i) const;
  // Sets one control point as it stands (no neighbour follows); false when i is out of range.
  bool MovePoint(int i, Vector3 position);
  const std::vector<Vector3>& points() const { return points_; }

  std::array<Vector3, 4> GetPointsInSegment(int segment) const;
  // t is clamped to [0, 1].
  static Vector3 EvaluateCubic(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t);
  static Vector3 EvaluateCubicDerivative(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t);

 private:
  std::vector<Vector3> points_;
};

}  // namespace engine::paths
