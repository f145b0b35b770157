/*
 * Checks plane geometry helpers against hand-worked values: angles, points on segments, ray hits,
 * rounding, polygon orientation and screen queries. The tests share no fixture or variables, so
 * they can run in any order. Angles are degrees in [0, 360), except the ray direction given to
 * RaySegmentIntersection_Simple, which is in radians. Many cases come in pairs just inside and
 * just outside a tolerance or an edge, so moving a limit or changing a comparison breaks one of
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/math/Expantions.h"
#include "framework/math/Helper.h"
#include "framework/math/MathUtils.h"

using engine::Vector2;
using engine::Vector3;

TEST(MathUtils, PlaneAngles) {
  EXPECT_FLOAT_EQ(MathUtils::GetNormalizeAngle(0.0f, -1.0f), 270.0f);
  EXPECT_FLOAT_EQ(MathUtils::GetNormalizeAngle(1.0f, 0.0f), 0.0f);
  EXPECT_NEAR(MathUtils::GetNormalizeAngle(-1.0f, -1.0f), 225.0f, 1e-4);
  // The 3D form reads the x-z plane.
  EXPECT_NEAR(MathUtils::GetNormalizeAngle2D(Vector3(0.0f, 5.0f, 1.0f)), 90.0f, 1e-4);
}

TEST(MathUtils, NormalizeAngle) {
  struct Case {
    float in, out;
  } cases[] = {{-720.0f, 0.0f}, {360.0f, 0.0f}, {-90.0f, 270.0f}, {725.0f, 5.0f}, {359.5f, 359.5f}, {0.0f, 0.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(MathUtils::NormalizeAngle(c.in), c.out) << c.in;
  // Values the turn-by-turn loop could never finish on still come back inside the range.
  for (float f : {INFINITY, -INFINITY, NAN, 1e30f}) {
    const float a = MathUtils::NormalizeAngle(f);
    // Both comparisons are false for NaN, so this also rejects a NaN result, not just one out of
    // range.
    EXPECT_TRUE(a >= 0.0f && a < 360.0f) << f;
  }
}

TEST(MathUtils, InBetweenAngles) {
  // The span a1 - a0 picks the test. For 20 and 350 it is 330, over a half-turn, so the range runs
  // from 350 through 0 to 20 and holds 10. The strict form drops the edges with a small tolerance:
  // 20.000005 counts as lying on the edge at 20.
  struct Case {
    float a, a0, a1;
    bool inclusive, strict;
  } cases[] = {
      {10, 20, 350, true, true},    // span 330 wraps through 0
      {10, 350, 20, false, false},  // span -330 selects the direct test
      {20, 20, 100, true, false},   // on the edge
      {20.000005f, 20, 100, true, false}, {50, 20, 100, true, true},
      {150, 20, 100, false, false},       {350, 20, 350, true, false},  // wrapping range, on its edge
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MathUtils::IsInBetweenAngle(c.a, c.a0, c.a1), c.inclusive) << c.a << " " << c.a0 << " " << c.a1;
    EXPECT_EQ(MathUtils::IsStrictlyInBetweenAngle(c.a, c.a0, c.a1), c.strict) << c.a << " " << c.a0 << " " << c.a1;
  }
}

TEST(MathUtils, PointAndSegmentTests) {
  const Vector2 p0(1, 1), p1(3, 1);
  EXPECT_TRUE(MathUtils::IsOnSegment(Vector2(2, 1), p0, p1));
  // Beyond p1 by less than 0.00001 of the segment length.
  EXPECT_TRUE(MathUtils::IsOnSegment(Vector2(3.0f + 2.0f * 0.000009f, 1.0f), p0, p1));
  // The parameter along the segment is 2.001 / 2 = 1.0005, past the end by far more than the
  // 0.00001 allowed.
  EXPECT_FALSE(MathUtils::IsOnSegment(Vector2(3.001f, 1.0f), p0, p1));
  EXPECT_FALSE(MathUtils::IsOnSegment(Vector2(2.0f, 1.001f), p0, p1));
  // Vertical segment: the parameter comes from y.
  EXPECT_TRUE(MathUtils::IsOnSegment(Vector2(0, 0.5f), Vector2(0, 0), Vector2(0, 1)));
  EXPECT_FALSE(MathUtils::IsOnSegment(Vector2(0, -0.5f), Vector2(0, 0), Vector2(0, 1)));

  EXPECT_TRUE(MathUtils::IsCollinear(Vector2(0, 0), Vector2(1, 1), Vector2(5, 5)));
  EXPECT_FALSE(MathUtils::IsCollinear(Vector2(0, 0), Vector2(1, 1), Vector2(5, 5.01f)));
  // Positive means the third point lies left of the line from the first to the second, negative
  // means right; callers can rely on the sign.
  EXPECT_GT(MathUtils::IsLeft(Vector2(0, 0), Vector2(1, 0), Vector2(0, 1)), 0.0f);
  EXPECT_LT(MathUtils::IsLeft(Vector2(0, 0), Vector2(1, 0), Vector2(0, -1)), 0.0f);
  EXPECT_TRUE(MathUtils::IsSamePoint(Vector2(1, 1), Vector2(1.000001f, 1)));
  EXPECT_FALSE(MathUtils::IsSamePoint(Vector2(1, 1), Vector2(1.0001f, 1)));
}

TEST(MathUtils, ClosestPointToSegment) {
  const Vector2 p0(0, 0), p1(4, 0);
  // The projection falls at -1/4 of the length, before p0, so the end itself comes back. The next
  // point falls at 9/4, past p1, and the last at 1/4, inside.
  EXPECT_EQ(MathUtils::ClosestPointToSegment(Vector2(-1, 3), p0, p1), p0);
  EXPECT_EQ(MathUtils::ClosestPointToSegment(Vector2(9, 3), p0, p1), p1);
  EXPECT_EQ(MathUtils::ClosestPointToSegment(Vector2(1, 3), p0, p1), Vector2(1, 0));
}

TEST(MathUtils, RaySegmentIntersection) {
  const float deg = 0.017453292f;
  // Crossing lines: the segment's line, not limited to the segment or the ray's forward side.
  Vector2 h = MathUtils::RaySegmentIntersection_Simple(Vector2(0, 0), 0.0f, Vector2(5, -1), Vector2(5, 1));
  EXPECT_NEAR(h.x, 5.0f, 1e-5);
  EXPECT_NEAR(h.y, 0.0f, 1e-5);
  h = MathUtils::RaySegmentIntersection_Simple(Vector2(0, 0), 0.0f, Vector2(5, 3), Vector2(5, 4));
  EXPECT_NEAR(h.y, 0.0f, 1e-5);
  // The ray points along -x, yet the hit is at x = 5, behind the origin: callers must check the
  // side themselves.
  h = MathUtils::RaySegmentIntersection_Simple(Vector2(0, 0), 180.0f * deg, Vector2(5, 3), Vector2(5, 4));
  EXPECT_NEAR(h.x, 5.0f, 1e-4);
  // Parallel: the nearer end along the ray, never behind the origin.
  h = MathUtils::RaySegmentIntersection_Simple(Vector2(0, 0), 0.0f, Vector2(7, 0), Vector2(3, 0));
  // The ends lie 7 and 3 ahead, and the nearer wins whatever their order.
  EXPECT_EQ(h, Vector2(3, 0));
  h = MathUtils::RaySegmentIntersection_Simple(Vector2(0, 0), 0.0f, Vector2(-7, 0), Vector2(-3, 0));
  EXPECT_EQ(h, Vector2(0, 0));
  // No float is exactly a quarter-turn in radians, so the direction is a hair off vertical and
  // must still count as parallel.
  h = MathUtils::RaySegmentIntersection_Simple(Vector2(1, 0), 90.0f * deg, Vector2(1, 8), Vector2(1, 2));
  EXPECT_NEAR(h.y, 2.0f, 1e-5);
}

// Rounds to three decimals. 0.0015 and 0.0025 both give 0.002, where rounding halves up would turn
// the second into 0.003.
TEST(Expantions, RoundSnapsHalvesToEven) {
  struct Case {
    float in, out;
  } cases[] = {{0.0005f, 0.0f},    {0.0015f, 0.002f}, {0.0025f, 0.002f}, {-0.0015f, -0.002f},
               {1.23449f, 1.234f}, {1.2346f, 1.235f}, {7.0f, 7.0f},      {0.00051f, 0.001f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Expantions::Round(c.in), c.out) << c.in;
  EXPECT_EQ(Expantions::Round(Vector2(0.0015f, 0.0005f)), Vector2(0.002f, 0.0f));
  const Vector3 r = Expantions::Round(Vector3(1.0004f, 2.0006f, 0.0015f));
  EXPECT_FLOAT_EQ(r.x, 1.0f);
  EXPECT_FLOAT_EQ(r.y, 2.001f);
  EXPECT_FLOAT_EQ(r.z, 0.002f);
}

TEST(Expantions, Orientation) {
  const std::vector<Vector3> ccw = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const std::vector<Vector3> cw = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  // An empty outline has no leftmost vertex to start from and must simply give false.
  EXPECT_FALSE(Expantions::HasСlockwise({}));
  EXPECT_FALSE(Expantions::HasСlockwise(ccw));
  EXPECT_TRUE(Expantions::HasСlockwise(cw));
  // The leftmost vertex last: its successor wraps to the first.
  const std::vector<Vector3> cwLast = {{2, 1, 0}, {2, 0, 0}, {0, 0, 0}, {0, 1, 0}};
  EXPECT_TRUE(Expantions::HasСlockwise(cwLast));
}

TEST(Expantions, PointsAndIntersections) {
  // The point's z of 5 is ignored: these helpers compare x and y only, as the z of 9 shows again
  // below.
  EXPECT_TRUE(Expantions::HasPointLies(Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(1, 0, 5)));
  EXPECT_FALSE(Expantions::HasPointLies(Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(1, 0.1f, 0)));
  EXPECT_TRUE(Expantions::Equals(Vector3(1, 1, 0), Vector3(1.00005f, 1, 9)));
  EXPECT_FALSE(Expantions::Equals(Vector3(1, 1, 0), Vector3(1.0002f, 1, 0)));

  // The value returned for no intersection. Real hits have z = 0, so z = -1 tells them apart even
  // at the plan's origin.
  const Vector3 none(0, 0, -1);
  Vector3 x = Expantions::getPointOfIntersection(Vector2(0, 0), Vector2(2, 2), Vector2(0, 2), Vector2(2, 0));
  EXPECT_EQ(x, Vector3(1, 1, 0));
  // Touching at an end point counts.
  x = Expantions::getPointOfIntersection(Vector2(0, 0), Vector2(1, 0), Vector2(1, 0), Vector2(1, 5));
  EXPECT_EQ(x, Vector3(1, 0, 0));
  // An end that misses by less than half the grid is snapped onto the other segment.
  x = Expantions::getPointOfIntersection(Vector2(0, 0), Vector2(1.0004f, 0), Vector2(1, -1), Vector2(1, 1));
  EXPECT_EQ(x, Vector3(1, 0, 0));
  EXPECT_EQ(Expantions::getPointOfIntersection(Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)), none);
  // The lines cross at (2, 0), but the first segment ends at x = 1, so this is a miss.
  EXPECT_EQ(Expantions::getPointOfIntersection(Vector2(0, 0), Vector2(1, 0), Vector2(2, -1), Vector2(2, 1)), none);
}

TEST(Helper, ScreenQueries) {
  // Rays through the top and bottom of a 90-degree view, camera at the origin looking along +z.
  EXPECT_NEAR(Helper::GetPerspectiveHeight(Vector3(0, 0, 0), Vector3(0, 1, 1), Vector3(0, -1, 1), Vector3(3, 2, 10)),
              20.0f, 1e-4);
  // The second and third arguments are directions, not points. The target is 8 deep, so the rays
  // reach 8 / 2 * 0.5 = 2 above and below the axis, 4 in all.
  EXPECT_NEAR(
      Helper::GetPerspectiveHeight(Vector3(0, 0, -5), Vector3(0, 0.5f, 2), Vector3(0, -0.5f, 2), Vector3(0, 0, 3)),
      4.0f, 1e-4);
  // The top tenth of 1280 starts at 1152, and that row itself counts.
  EXPECT_TRUE(Helper::IsTouchAtTop(Vector2(10, 1152), 1280));
  EXPECT_FALSE(Helper::IsTouchAtTop(Vector2(10, 1151), 1280));
}
