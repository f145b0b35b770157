#include <gtest/gtest.h>

#include <cmath>

#include "framework/paths/Bezier.h"
#include "framework/paths/PathBezier.h"
#include "framework/paths/RoadMesh.h"

using engine::Vector2;

namespace {

void ExpectNear(Vector2 a, Vector2 b, float tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

// A straight open path along x from 0 to `length` with controls on the line.
PathBezier Straight(float length) {
  PathBezier p;
  p.points = {Vector2(0, 0), Vector2(length / 3, 0), Vector2(2 * length / 3, 0), Vector2(length, 0)};
  return p;
}

}  // namespace

TEST(Bezier, EvaluationClampsT) {
  const Vector2 a(0, 0), b(1, 2), c(3, 2), d(4, 0);
  ExpectNear(Bezier::EvaluateCubic(a, b, c, d, 2.0f), d);
  ExpectNear(Bezier::EvaluateCubic(a, b, c, d, -1.0f), a);
  ExpectNear(Bezier::EvaluateCubic(a, b, c, d, 0.5f), Vector2(2, 1.5f));
  ExpectNear(Bezier::EvaluateQuadratic(a, b, c, 0.5f), Vector2(1.25f, 1.5f));
}

TEST(PathBezier, NewPathAroundACentre) {
  PathBezier p(Vector2(2, 3));
  ASSERT_EQ(p.NumPoints(), 4);
  EXPECT_EQ(p.NumSegments(), 1);
  ExpectNear(p.Item(0), Vector2(1, 3));
  ExpectNear(p.Item(1), Vector2(1.5f, 3.5f));
  ExpectNear(p.Item(2), Vector2(2.5f, 2.5f));
  ExpectNear(p.Item(3), Vector2(3, 3));
  EXPECT_FALSE(p.IsClosed());
  EXPECT_FALSE(p.AutoSetControlPoints());
}

TEST(PathBezier, ClosingAddsTwoControlsAndOpeningRemovesThem) {
  PathBezier p(Vector2(0, 0));
  p.SetIsClosed(true);
  ASSERT_EQ(p.NumPoints(), 6);
  EXPECT_EQ(p.NumSegments(), 2);
  ExpectNear(p.Item(4), p.Item(3) * 2.0f - p.Item(2));
  ExpectNear(p.Item(5), p.Item(0) * 2.0f - p.Item(1));
  // The closing segment runs back to the first anchor.
  ExpectNear(p.GetPointsInSegment(1)[3], p.Item(0));
  p.SetIsClosed(true);  // unchanged value: nothing happens
  EXPECT_EQ(p.NumPoints(), 6);
  p.SetIsClosed(false);
  EXPECT_EQ(p.NumPoints(), 4);
  ExpectNear(p.Item(3), Vector2(1, 0));
}

TEST(PathBezier, DeletingKeepsAtLeastOneOpenOrTwoClosedSegments) {
  PathBezier open(Vector2(0, 0));
  open.DeleteSegment(0);
  EXPECT_EQ(open.NumPoints(), 4);

  PathBezier closed(Vector2(0, 0));
  closed.SetIsClosed(true);
  closed.DeleteSegment(3);
  EXPECT_EQ(closed.NumPoints(), 6);

  PathBezier longer(Vector2(0, 0));
  longer.AddSegment(Vector2(3, 0));
  ASSERT_EQ(longer.NumSegments(), 2);
  longer.DeleteSegment(6);  // the last anchor of an open path
  EXPECT_EQ(longer.NumPoints(), 4);
  ExpectNear(longer.Item(3), Vector2(1, 0));
}

TEST(PathBezier, AddAndSplitSegments) {
  PathBezier p(Vector2(0, 0));
  p.AddSegment(Vector2(3, 0));
  ASSERT_EQ(p.NumPoints(), 7);
  const Vector2 c1 = Vector2(1, 0) * 2.0f - Vector2(0.5f, -0.5f);
  ExpectNear(p.Item(4), c1);
  ExpectNear(p.Item(5), (c1 + Vector2(3, 0)) * 0.5f);
  ExpectNear(p.Item(6), Vector2(3, 0));

  p.SplitSegment(Vector2(0, 2), 0);
  ASSERT_EQ(p.NumPoints(), 10);
  ExpectNear(p.Item(3), Vector2(0, 2));
  // Without automatic controls the new anchor gets its own two controls placed for it.
  EXPECT_NE(p.Item(2), Vector2(0, 0));
  EXPECT_NE(p.Item(4), Vector2(0, 0));
}

TEST(PathBezier, MovingPoints) {
  PathBezier p(Vector2(0, 0));
  // An anchor carries its control along.
  p.MovePoint(3, Vector2(1, 1));
  ExpectNear(p.Item(2), Vector2(0.5f, 0.5f));
  // A control turns its partner across the anchor, keeping the partner's distance.
  p.AddSegment(Vector2(3, 1));
  const Vector2 anchor = p.Item(3);
  const float keep = (p.Item(4) - anchor).magnitude();
  p.MovePoint(2, anchor + Vector2(-1, 0));
  ExpectNear(p.Item(4), anchor + Vector2(keep, 0));

  // With automatic controls a control point does not move by hand.
  p.SetAutoSetControlPoints(true);
  const Vector2 before = p.Item(1);
  p.MovePoint(1, Vector2(9, 9));
  ExpectNear(p.Item(1), before);
}

TEST(PathBezier, AutomaticControlsFollowTheAnchors) {
  PathBezier p = Straight(3);
  p.AddSegment(Vector2(6, 0));
  p.SetAutoSetControlPoints(true);
  // Collinear anchors: every control lies on the line, halfway-ish between its neighbours.
  for (int i = 0; i < p.NumPoints(); ++i) EXPECT_NEAR(p.Item(i).y, 0.0f, 1e-5f) << i;
  ExpectNear(p.Item(2), Vector2(1.5f, 0));
  ExpectNear(p.Item(4), Vector2(4.5f, 0));
  ExpectNear(p.Item(1), Vector2(0.75f, 0));  // start control: between anchor 0 and control 2
}

TEST(PathBezier, EvenSamplingSpacesPointsAlongThePath) {
  PathBezier p = Straight(10);
  auto pts = p.CalculateEvenlySpacedPoints(1.0f);
  ASSERT_TRUE(pts.has_value());
  ASSERT_EQ(pts->size(), 11u);  // 0, 1, ..., 10 (the last one reached by walking, not appended)
  for (size_t i = 1; i < pts->size(); ++i) EXPECT_NEAR(Vector2::Distance((*pts)[i - 1], (*pts)[i]), 1.0f, 1e-3f);

  // A spacing longer than the whole path gives the first point only.
  auto one = p.CalculateEvenlySpacedPoints(25.0f);
  ASSERT_TRUE(one.has_value());
  ASSERT_EQ(one->size(), 1u);
  ExpectNear((*one)[0], Vector2(0, 0));

  PathBezier empty;
  empty.points.clear();
  EXPECT_FALSE(empty.CalculateEvenlySpacedPoints(1.0f).has_value());
  // A spacing or resolution that is not positive would never finish.
  EXPECT_FALSE(p.CalculateEvenlySpacedPoints(0.0f).has_value());
  EXPECT_FALSE(p.CalculateEvenlySpacedPoints(1.0f, -1.0f).has_value());
}

TEST(RoadMesh, CountsAndTextureRun) {
  std::vector<Vector2> pts{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
  RoadMeshData open, closed;
  BuildRoadMesh(pts, false, 1.0f, open);
  BuildRoadMesh(pts, true, 1.0f, closed);
  EXPECT_EQ(open.vertices.size(), 10u);
  EXPECT_EQ(open.triangles.size(), 3u * 2u * 4u);
  EXPECT_EQ(closed.triangles.size(), 3u * 2u * 5u);
  EXPECT_FLOAT_EQ(open.uv[0].y, 0.0f);
  EXPECT_FLOAT_EQ(open.uv[8].y, 0.0f);
  EXPECT_FLOAT_EQ(open.uv[4].y, 1.0f);
  EXPECT_FLOAT_EQ(open.uv[5].x, 1.0f);
  // Left of the way forward (+x) is +y: half the width to each side.
  EXPECT_NEAR(open.vertices[2].y, 0.5f, 1e-6f);
  EXPECT_NEAR(open.vertices[3].y, -0.5f, 1e-6f);
  // The closed road's last quad wraps to the first pair.
  EXPECT_EQ(closed.triangles[6 * 4 + 1], 0u);
}

TEST(RoadMesh, SingleSampleGetsTextureZeroNotNaN) {
  RoadMeshData one;
  BuildRoadMesh({Vector2(2, 2)}, false, 1.0f, one);
  ASSERT_EQ(one.uv.size(), 2u);
  EXPECT_EQ(one.uv[0].y, 0.0f);
  EXPECT_EQ(one.uv[1].y, 0.0f);
  EXPECT_TRUE(one.triangles.empty());
}
