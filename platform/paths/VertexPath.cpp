/*
 * Builds a polyline with running distances and answers position, direction and nearest-point
 * queries on it. Both constructors feed points through Append, which grows points_ and cumulative_
 * together, and then call Finish once to derive the tangents. Queries by distance go through
 * Locate, which yields a piece and a fraction; the nearest-point search works the other way and
 * returns a distance that can be passed back in.
 */
#include "platform/paths/VertexPath.h"

#include <algorithm>
#include <cmath>

namespace engine::paths {

namespace {
// Points closer than this are one point: a piece this short has no direction to speak of.
constexpr float MIN_PIECE = 1e-5f;
}  // namespace

VertexPath::VertexPath(const BezierPath& bezier, float maxStep, Vector3 up) : up_(up) {
  // The negated comparison also catches NaN, which would otherwise reach the step count.
  if (!(maxStep > 0.0f) || !std::isfinite(maxStep)) maxStep = 0.1f;
  if (bezier.NumSegments() == 0) {
    // Fewer than four control points: the points themselves are the path.
    for (const Vector3& p : bezier.points()) Append(p);
    Finish();
    return;
  }
  // Only the very first start point is added here. The loop below begins at k = 1 and ends on each
  // segment's last point, so a joint between segments is sampled once.
  Append(bezier.GetPoint(0));
  for (int s = 0; s < bezier.NumSegments(); ++s) {
    const auto [a, b, c, d] = bezier.GetPointsInSegment(s);
    const float net = Vector3::Distance(a, b) + Vector3::Distance(b, c) + Vector3::Distance(c, d);
    // A cubic is no shorter than its chord and no longer than its control net, so their mean
    // estimates its length. Chord 3 and net 5 give 4, which at maxStep 0.5 means 8 steps.
    const float estimate = (Vector3::Distance(a, d) + net) * 0.5f;
    const float wanted = std::isfinite(estimate) ? std::ceil(estimate / maxStep) : 1.0f;
    // Clamped while still a float, because converting an out-of-range float to int is undefined. A
    // segment of zero length still gets one step.
    const int steps = static_cast<int>(std::clamp(wanted, 1.0f, static_cast<float>(MAX_STEPS_PER_SEGMENT)));
    for (int k = 1; k <= steps; ++k)
      Append(BezierPath::EvaluateCubic(a, b, c, d, static_cast<float>(k) / static_cast<float>(steps)));
  }
  Finish();
}

VertexPath::VertexPath(const std::vector<Vector3>& polyline, Vector3 up) : up_(up) {
  for (const Vector3& p : polyline) Append(p);
  Finish();
}

// Keeps a point only if it is finite and far enough from the last kept one. Measuring from the
// kept point lets tiny moves add up: with inputs 4e-6 apart, the third after a kept point is
// 1.2e-5 away and is stored.
void VertexPath::Append(Vector3 p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
  if (points_.empty()) {
    points_.push_back(p);
    cumulative_.push_back(0.0f);
    return;
  }
  const float step = Vector3::Distance(points_.back(), p);
  if (step < MIN_PIECE) return;
  points_.push_back(p);
  cumulative_.push_back(cumulative_.back() + step);
}

void VertexPath::Finish() {
  const size_t n = points_.size();
  // A single point keeps this forward default, as it has no neighbour to aim at.
  tangents_.assign(n, Vector3::forward());
  if (n < 2) return;
  for (size_t i = 0; i < n; ++i) {
    const Vector3 next = points_[std::min(i + 1, n - 1)];
    const Vector3 prev = points_[i == 0 ? 0 : i - 1];
    // End points have one neighbour and use their only piece. For (0,0,0), (1,0,0), (1,0,1) the
    // middle tangent is (1,0,1) normalized, halfway round the corner.
    tangents_[i] = (next - prev).normalized();
  }
}

// Callers must have at least two points before indexing piece + 1; the early return for shorter
// paths only sets the outputs.
void VertexPath::Locate(float distance, int& piece, float& t) const {
  piece = 0;
  t = 0.0f;
  const int n = NumPoints();
  if (n < 2) return;
  if (!(distance > 0.0f)) return;  // also NaN
  if (distance >= length()) {
    piece = n - 2;
    t = 1.0f;
    return;
  }
  // Finds the first point strictly beyond the distance; the piece starts one before it. With
  // distances 0, 2, 5, a query of 3 gives piece 1 and t = 1/3, while exactly 2 gives piece 1 and t
  // = 0, so a corner belongs to the piece after it.
  const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
  piece = std::clamp(static_cast<int>(it - cumulative_.begin()) - 1, 0, n - 2);
  const float span = cumulative_[static_cast<size_t>(piece) + 1] - cumulative_[static_cast<size_t>(piece)];
  t = span > 0.0f ? std::clamp((distance - cumulative_[static_cast<size_t>(piece)]) / span, 0.0f, 1.0f) : 0.0f;
}

Vector3 VertexPath::GetPointAtDistance(float distance) const {
  if (points_.empty()) return Vector3::zero();
  if (points_.size() == 1) return points_[0];
  int i;
  float t;
  Locate(distance, i, t);
  return Vector3::LerpUnclamped(points_[static_cast<size_t>(i)], points_[static_cast<size_t>(i) + 1], t);
}

Vector3 VertexPath::GetDirectionAtDistance(float distance) const {
  if (points_.size() < 2) return Vector3::forward();
  int i;
  float t;
  Locate(distance, i, t);
  // The piece's own direction: pieces are short on a sampled curve, and a polyline's corner
  // stays a corner instead of bending the whole piece next to it.
  return (points_[static_cast<size_t>(i) + 1] - points_[static_cast<size_t>(i)]).normalized();
}

Quaternion VertexPath::GetRotationAtDistance(float distance) const {
  return Quaternion::LookRotation(GetDirectionAtDistance(distance), up_);
}

float VertexPath::GetClosestDistanceAlongPath(Vector3 point) const {
  const size_t n = points_.size();
  if (n < 2) return 0.0f;
  float best = Mathf::Infinity;
  float bestDistance = 0.0f;
  for (size_t i = 0; i + 1 < n; ++i) {
    const Vector3 a = points_[i];
    const Vector3 ab = points_[i + 1] - a;
    const float span = cumulative_[i + 1] - cumulative_[i];
    // Projects the point onto the piece and clamps to its ends. From (0,0,0) to (4,0,0), the point
    // (1,3,0) gives 4 / 16 = 0.25, one unit along.
    const float t = std::clamp(Vector3::Dot(point - a, ab) / (span * span), 0.0f, 1.0f);
    const float d2 = (a + ab * t - point).sqrMagnitude();
    // The strict comparison keeps the earliest piece on a tie, for example where the path crosses
    // itself.
    if (d2 < best) {
      best = d2;
      bestDistance = cumulative_[i] + span * t;
    }
  }
  return bestDistance;
}

}  // namespace engine::paths
