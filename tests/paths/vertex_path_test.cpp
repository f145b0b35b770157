// Paths measured by distance: lengths and points of known curves, the end clamp, the closest
// distance, rotations, and degenerate paths (no point, one point, all points equal).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/paths/BezierPath.h"
#include "platform/paths/VertexPath.h"

namespace engine::paths {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// A quarter circle of radius r in the xz plane from (r, 0, 0) to (0, 0, r), as one cubic.
BezierPath QuarterCircle(float r) {
  const float k = 0.5522847f * r;
  return BezierPath({{r, 0, 0}, {r, 0, k}, {k, 0, r}, {0, 0, r}});
}

TEST(VertexPath, LengthsAndPointsOfKnownCurves) {
  const VertexPath line(BezierPath::Straight({0, 0, 0}, {0, 0, 10}));
  EXPECT_NEAR(line.length(), 10.0f, 1e-4f);
  ExpectNear(line.GetPointAtDistance(2.5f), {0, 0, 2.5f});
  ExpectNear(line.GetDirectionAtDistance(4), {0, 0, 1});

  // Two straight segments joined at a right angle: 3 along x, then 4 along z.
  const VertexPath elbow(std::vector<Vector3>{{0, 0, 0}, {3, 0, 0}, {3, 0, 4}});
  EXPECT_NEAR(elbow.length(), 7.0f, 1e-5f);
  ExpectNear(elbow.GetPointAtDistance(5), {3, 0, 2});

  const VertexPath arc(QuarterCircle(2), 0.01f);
  EXPECT_NEAR(arc.length(), 3.14159265f, 2e-3f);  // pi * r / 2
  const Vector3 mid = arc.GetPointAtDistance(arc.length() * 0.5f);
  EXPECT_NEAR(mid.magnitude(), 2.0f, 1e-3f);
  EXPECT_NEAR(mid.x, mid.z, 5e-3f);  // halfway by distance is at 45 degrees
}

TEST(VertexPath, StopsAtTheEndsAndFacesAlongThePath) {
  const VertexPath line(BezierPath::Straight({1, 0, 0}, {1, 0, 10}));
  ExpectNear(line.GetPointAtDistance(25), {1, 0, 10});
  ExpectNear(line.GetPointAtDistance(-3), {1, 0, 0});
  ExpectNear(line.GetPointAtDistance(NAN), {1, 0, 0});
  ExpectNear(line.GetRotationAtDistance(100) * Vector3::forward(), {0, 0, 1});
  ExpectNear(line.GetRotationAtDistance(5) * Vector3::up(), {0, 1, 0});

  const VertexPath elbow(std::vector<Vector3>{{0, 0, 0}, {3, 0, 0}, {3, 0, 4}});
  ExpectNear(elbow.GetRotationAtDistance(1) * Vector3::forward(), {1, 0, 0});
  ExpectNear(elbow.GetRotationAtDistance(6.5f) * Vector3::forward(), {0, 0, 1});
}

TEST(VertexPath, ClosestDistanceAlongThePath) {
  const VertexPath elbow(std::vector<Vector3>{{0, 0, 0}, {3, 0, 0}, {3, 0, 4}});
  struct Case {
    Vector3 point;
    float distance;
  };
  const Case cases[] = {
      {{1, 5, -2}, 1.0f},   // above and beside the first leg
      {{10, 0, 2}, 5.0f},   // beside the second leg
      {{-4, 0, -4}, 0.0f},  // before the start
      {{3, 0, 9}, 7.0f},    // past the end
      {{3, 0, 0}, 3.0f},    // on the corner
  };
  for (const Case& c : cases) EXPECT_NEAR(elbow.GetClosestDistanceAlongPath(c.point), c.distance, 1e-4f);

  const VertexPath arc(QuarterCircle(2), 0.01f);
  // A point on the 45 degree ray lies closest to the arc's middle.
  EXPECT_NEAR(arc.GetClosestDistanceAlongPath({3, 0, 3}), arc.length() * 0.5f, 1e-2f);
}

TEST(VertexPath, DegeneratePathsAnswerWithoutDividingByZero) {
  const VertexPath empty;
  const VertexPath onePoint(BezierPath({{2, 1, 3}}));
  const VertexPath allEqual(BezierPath({{2, 1, 3}, {2, 1, 3}, {2, 1, 3}, {2, 1, 3}}));
  const VertexPath repeated(std::vector<Vector3>{{0, 0, 0}, {0, 0, 0}, {0, 0, 2}, {0, 0, 2}});
  for (const VertexPath* p : {&empty, &onePoint, &allEqual}) {
    EXPECT_EQ(p->length(), 0.0f);
    const Vector3 at = p->GetPointAtDistance(1);
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    EXPECT_EQ(p->GetClosestDistanceAlongPath({5, 5, 5}), 0.0f);
    const Quaternion q = p->GetRotationAtDistance(0);
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.w));
  }
  ExpectNear(onePoint.GetPointAtDistance(4), {2, 1, 3});
  ExpectNear(allEqual.GetPointAtDistance(4), {2, 1, 3});
  EXPECT_EQ(allEqual.NumPoints(), 1);
  EXPECT_EQ(repeated.NumPoints(), 2);  // repeated points are dropped
  EXPECT_NEAR(repeated.length(), 2.0f, 1e-6f);
  EXPECT_NEAR(repeated.GetClosestDistanceAlongPath({1, 0, 1}), 1.0f, 1e-6f);
}

TEST(VertexPath, ABadStepOrAHugeCurveStaysBounded) {
  const BezierPath far = BezierPath::Straight({0, 0, 0}, {1e7f, 0, 0});
  const VertexPath a(far, 0.0f);  // zero step falls back to the default
  EXPECT_LE(a.NumPoints(), VertexPath::MAX_STEPS_PER_SEGMENT + 1);
  EXPECT_NEAR(a.length(), 1e7f, 10.0f);
  const VertexPath b(BezierPath::Straight({0, 0, 0}, {0, 0, 1}), -1.0f);
  EXPECT_NEAR(b.length(), 1.0f, 1e-5f);
}

TEST(BezierPath, ControlPointsByIndex) {
  BezierPath p = BezierPath::Straight({0, 0, 0}, {0, 0, 3});
  EXPECT_EQ(p.NumPoints(), 4);
  EXPECT_EQ(p.NumSegments(), 1);
  ExpectNear(p.GetPoint(1), {0, 0, 1});
  EXPECT_TRUE(p.MovePoint(1, {2, 0, 1}));
  EXPECT_FALSE(p.MovePoint(4, {9, 9, 9}));
  EXPECT_FALSE(p.MovePoint(-1, {9, 9, 9}));
  ExpectNear(p.GetPoint(1), {2, 0, 1});
  ExpectNear(p.GetPoint(99), {0, 0, 3});  // clamped read
  EXPECT_EQ(BezierPath().GetPoint(0), Vector3::zero());
  // Seven points are two segments; the curve passes through the middle anchor.
  BezierPath two({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}});
  EXPECT_EQ(two.NumSegments(), 2);
  const VertexPath sampled(two);
  EXPECT_NEAR(sampled.length(), 6.0f, 1e-4f);
  ExpectNear(sampled.GetPointAtDistance(3), {3, 0, 0});
}

}  // namespace
}  // namespace engine::paths
