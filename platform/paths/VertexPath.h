#pragma once
// A path as a polyline measured by distance: the point, direction and rotation at a distance
// along it (clamped to [0, length], so a mover stops at the end), and the distance along it
// closest to a point. A path of no points or of one point has length 0 and answers with its
// only point (or the origin); zero-length pieces are dropped when it is built.
#include <vector>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/paths/BezierPath.h"

namespace engine::paths {

class VertexPath {
 public:
  // Steps per segment are bounded so that bad content cannot ask for millions of samples.
  static constexpr int MAX_STEPS_PER_SEGMENT = 2000;

  VertexPath() = default;
  // Samples each segment in steps of at most `maxStep` world units (measured on its control net).
  explicit VertexPath(const BezierPath& bezier, float maxStep = 0.1f, Vector3 up = Vector3::up());
  explicit VertexPath(const std::vector<Vector3>& polyline, Vector3 up = Vector3::up());

  float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
  int NumPoints() const { return static_cast<int>(points_.size()); }
  const std::vector<Vector3>& points() const { return points_; }
  // Unit direction at each point, across its two neighbours (what a road's edges are set across).
  const std::vector<Vector3>& tangents() const { return tangents_; }
  // Distance along the path of each point (0 for the first).
  const std::vector<float>& distances() const { return cumulative_; }
  Vector3 up() const { return up_; }

  Vector3 GetPointAtDistance(float distance) const;
  // The direction of the piece holding the distance.
  Vector3 GetDirectionAtDistance(float distance) const;
  // Forward along the path, up as close to the path's up as the direction allows.
  Quaternion GetRotationAtDistance(float distance) const;
  float GetClosestDistanceAlongPath(Vector3 point) const;
  Vector3 GetClosestPointOnPath(Vector3 point) const { return GetPointAtDistance(GetClosestDistanceAlongPath(point)); }

 private:
  void Append(Vector3 p);
  void Finish();
  // The piece holding `distance` and the fraction along it.
  void Locate(float distance, int& piece, float& t) const;

  std::vector<Vector3> points_;
  std::vector<Vector3> tangents_;
  std::vector<float> cumulative_;
  Vector3 up_ = Vector3::up();
};

}  // namespace engine::paths
