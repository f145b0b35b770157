#include <gtest/gtest.h>

#include <cmath>

#include "framework/contour/ContourCut.h"
#include "platform/engine/log/Log.h"

using contour::Contour;
using contour::ContourShape;
using engine::Vector2;
using engine::Vector3;

namespace {

double AbsArea(const Contour& c) { return std::fabs(contour::SignedArea2(c)) * 0.5; }

// Angle in whole degrees of a capsule point around its centre.
int AngleOf(Vector3 p, Vector2 c) {
  return static_cast<int>(std::lround(std::atan2(p.y - c.y, p.x - c.x) * 180.0 / 3.14159265358979323846 + 360.0)) % 360;
}

ContourShape Rectangle(float half) {
  ContourShape s;
  s.SetRectangle(Vector2(half, half));
  return s;
}

}  // namespace

TEST(CapsuleContour, EqualEndsGiveATwentyPointCircleOnTheGrid) {
  Contour c = contour::MakeCapsuleContour(Vector2(0.5f, 0.25f), Vector2(0.5f, 0.25f), 0.3f, 0.1f);
  ASSERT_EQ(c.size(), 20u);
  EXPECT_TRUE(contour::HasClockwise(c));
  for (const Vector3& p : c) {
    EXPECT_FLOAT_EQ(p.z, 0.1f);
    EXPECT_FLOAT_EQ(p.x, contour::Round(p.x));
    EXPECT_NEAR(std::hypot(p.x - 0.5f, p.y - 0.25f), 0.3, 0.001);
  }
}

TEST(CapsuleContour, HalfCirclesStartAtTheirOwnAngleThenFollowTheGrid) {
  struct Case {
    Vector2 to;
    std::vector<int> first;  // angles around the start centre, in counter-clockwise order
  };
  // Direction 0: both half circles lie on the 15-degree grid, 13 points each.
  // Direction 7 (atan2 of a 7-degree step, rounded): the start half circle begins at 97, then 105 .. 270.
  const double r7 = 7.0 * 3.14159265358979323846 / 180.0;
  std::vector<Case> cases{
      {Vector2(2, 0), {90, 105, 120, 135, 150, 165, 180, 195, 210, 225, 240, 255, 270}},
      {Vector2(static_cast<float>(2 * std::cos(r7)), static_cast<float>(2 * std::sin(r7))),
       {97, 105, 120, 135, 150, 165, 180, 195, 210, 225, 240, 255, 270}},
  };
  for (const Case& k : cases) {
    Contour c = contour::MakeCapsuleContour(Vector2(0, 0), k.to, 0.5f, 0.0f);
    EXPECT_TRUE(contour::HasClockwise(c));
    // Back to counter-clockwise order: the start centre's half circle comes first.
    Contour ccw(c.rbegin(), c.rend());
    std::vector<int> got;
    for (size_t i = 0; i < k.first.size(); ++i) got.push_back(AngleOf(ccw[i], Vector2(0, 0)));
    EXPECT_EQ(got, k.first);
  }
  // The second half circle of direction 7 starts at 277, then 285 .. 345, 0 .. 90.
  Vector2 c2(static_cast<float>(2 * std::cos(r7)), static_cast<float>(2 * std::sin(r7)));
  Contour c = contour::MakeCapsuleContour(Vector2(0, 0), c2, 0.5f, 0.0f);
  Contour ccw(c.rbegin(), c.rend());
  ASSERT_EQ(ccw.size(), 13u + 13u);
  EXPECT_EQ(AngleOf(ccw[13], c2), 277);
  EXPECT_EQ(AngleOf(ccw[14], c2), 285);
  EXPECT_EQ(AngleOf(ccw.back(), c2), 90);
}

TEST(ContourCut, CircleInsideARectangleBecomesAHoleAlongTwoBridges) {
  ContourShape s = Rectangle(1.0f);
  Contour cut = contour::MakeCapsuleContour(Vector2(0.1f, -0.2f), Vector2(0.1f, -0.2f), 0.3f, 0.0f);
  EXPECT_TRUE(s.CutCapsule(Vector2(0.1f, -0.2f), Vector2(0.1f, -0.2f), 0.3f));
  ASSERT_EQ(s.points.size(), 2u);
  EXPECT_NEAR(s.Area(), 4.0 - AbsArea(cut), 1e-6);
  // Both halves run counter-clockwise and share the two bridge ends.
  for (const Contour& c : s.points) EXPECT_FALSE(contour::HasClockwise(c));
}

TEST(ContourCut, CapsuleAcrossOneEdgeTakesABite) {
  ContourShape s = Rectangle(1.0f);
  EXPECT_TRUE(s.CutCapsule(Vector2(-0.3f, 1.0f), Vector2(0.4f, 1.1f), 0.25f));
  ASSERT_EQ(s.points.size(), 1u);
  EXPECT_LT(s.Area(), 4.0);
  EXPECT_GT(s.Area(), 4.0 - 0.8);
  for (const Vector3& p : s.points[0]) EXPECT_LE(p.y, 1.0f + 1e-6f);
}

TEST(ContourCut, CapsuleThroughTheShapeSplitsIt) {
  ContourShape s = Rectangle(1.0f);
  EXPECT_TRUE(s.CutCapsule(Vector2(-1.5f, 0.0f), Vector2(1.5f, 0.2f), 0.2f));
  EXPECT_EQ(s.points.size(), 2u);
}

TEST(ContourCut, CutCoveringThePieceRemovesItsContour) {
  ContourShape s = Rectangle(0.5f);
  EXPECT_FALSE(s.CutCapsule(Vector2(0, 0), Vector2(0, 0), 2.0f));
  EXPECT_TRUE(s.points.empty());
  EXPECT_FALSE(s.CutCapsule(Vector2(0, 0), Vector2(0, 0), 2.0f));  // nothing left to cut
}

TEST(ContourCut, CutOutsideTheContourChangesNothing) {
  ContourShape s = Rectangle(0.5f);
  EXPECT_FALSE(s.CutCapsule(Vector2(3, 3), Vector2(3, 3), 0.2f));
  ASSERT_EQ(s.points.size(), 1u);
  EXPECT_NEAR(s.Area(), 1.0, 1e-9);
}

TEST(ContourCut, QuadTouchingACornerFromOutsideRecordsNoCrossing) {
  // The quad's corner meets the rectangle's corner only: a lone crossing is discarded.
  ContourShape s = Rectangle(1.0f);
  EXPECT_FALSE(s.CutQuad(Vector2(1, 1), Vector2(2, 1), Vector2(2, 2), Vector2(1, 2)));
  EXPECT_TRUE(s.scratch.crossPoint.empty());
  ASSERT_EQ(s.points.size(), 1u);
  EXPECT_NEAR(s.Area(), 4.0, 1e-9);
}

TEST(ContourCut, QuadCutsExactlyItsOverlap) {
  ContourShape s = Rectangle(1.0f);
  EXPECT_TRUE(s.CutQuad(Vector2(0.5f, 0.5f), Vector2(1.5f, 0.5f), Vector2(1.5f, 1.5f), Vector2(0.5f, 1.5f)));
  ASSERT_EQ(s.points.size(), 1u);
  EXPECT_NEAR(s.Area(), 4.0 - 0.25, 1e-6);
  EXPECT_EQ(s.points[0].size(), 6u);
}

TEST(ContourCut, DegenerateQuadChangesNothing) {
  ContourShape s = Rectangle(1.0f);
  EXPECT_FALSE(s.CutQuad(Vector2(0, 0), Vector2(0, 0), Vector2(1, 1), Vector2(0, 1)));
  EXPECT_FALSE(s.CutQuad(Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(1, 1)));
  EXPECT_EQ(s.points.size(), 1u);
  EXPECT_EQ(s.points[0].size(), 4u);
}

TEST(ContourCut, BoxTestUsesTheWallDepth) {
  ContourShape s = Rectangle(1.0f);
  s.Z = 0.1f;
  EXPECT_TRUE(s.BoxMeets(Vector2(0.9f, 0.9f), Vector2(1.5f, 1.5f)));
  EXPECT_TRUE(s.BoxMeets(Vector2(1.0f, -0.2f), Vector2(1.5f, 0.2f)));  // touching counts
  EXPECT_FALSE(s.BoxMeets(Vector2(1.01f, -0.2f), Vector2(1.5f, 0.2f)));
}

TEST(ContourCut, HoleWithNoClearBridgeIsLoggedAndLeftAsItWas) {
  // Every corner given twice: any bridge passes through a corner's twin, so none is clear.
  ContourShape s;
  s.points = {{{-1, -1, 0}, {-1, -1, 0}, {1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {1, 1, 0}, {-1, 1, 0}, {-1, 1, 0}}};
  const std::vector<Contour> before = s.points;
  engine::CaptureLogSink log;
  EXPECT_FALSE(s.CutCapsule(Vector2(0, 0), Vector2(0, 0), 0.2f));
  EXPECT_EQ(s.points.size(), 1u);
  EXPECT_EQ(s.points[0].size(), before[0].size());
  EXPECT_TRUE(log.Contains("no clear bridges"));
}

TEST(ContourCut, SecondCutIntoAHoledShapeKeepsTheAreaRight) {
  // A hole, then a capsule crossing the hole and the outer edge: the result is one notched piece.
  ContourShape s = Rectangle(1.0f);
  Contour hole = contour::MakeCapsuleContour(Vector2(0, 0), Vector2(0, 0), 0.3f, 0.0f);
  ASSERT_TRUE(s.CutCapsule(Vector2(0, 0), Vector2(0, 0), 0.3f));
  const double before = s.Area();
  ASSERT_TRUE(s.CutCapsule(Vector2(0.2f, 0.0f), Vector2(1.4f, 0.0f), 0.1f));
  EXPECT_LT(s.Area(), before);
  EXPECT_GT(s.Area(), before - 0.24);
}

TEST(ContourCut, CutTouchingTwoEdgesFromInsideOnlyRemovesItself) {
  // A diamond whose side corners lie on the left and right edges: no crossing is recorded and the
  // even-odd test puts the right corner outside, so the cut is neither a hole nor a bite.
  ContourShape s = Rectangle(1.0f);
  EXPECT_FALSE(s.CutQuad(Vector2(-1, 0), Vector2(0, 0.5f), Vector2(1, 0), Vector2(0, -0.5f)));
  EXPECT_TRUE(s.scratch.crossPoint.empty());
  ASSERT_EQ(s.points.size(), 1u);
  EXPECT_NEAR(s.Area(), 4.0, 1e-9);
}

TEST(ContourCut, CutAlongAnEdgeTakesExactlyItsPart) {
  struct Case {
    Vector2 a, b, c, d;
    double area;
  };
  // Quads sharing part of the rectangle's left edge, and of its bottom edge.
  std::vector<Case> cases{{Vector2(-1, -0.2f), Vector2(-1, 0.2f), Vector2(0, 0.2f), Vector2(0, -0.2f), 4.0 - 0.4},
                          {Vector2(-0.5f, -1), Vector2(-0.5f, 0), Vector2(0.5f, 0), Vector2(0.5f, -1), 3.0},
                          {Vector2(-1, -1), Vector2(-1, 1), Vector2(0, 1), Vector2(0, -1), 2.0}};
  for (const Case& k : cases) {
    ContourShape s = Rectangle(1.0f);
    s.CutQuad(k.a, k.b, k.c, k.d);
    ASSERT_EQ(s.points.size(), 1u);
    EXPECT_NEAR(s.Area(), k.area, 1e-6);
  }
}
