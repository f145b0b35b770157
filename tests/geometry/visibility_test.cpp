/*
 * Checks which stretches of wall a viewer sees in a 10 by 10 room with polygon obstacles. Table
 * rows pair a plan and a viewer with the arcs expected there; the checker built from a row must
 * return those arcs, and for viewers away from the walls they must also agree with a nearest-wall
 * search. The remaining tests cover the checker's intermediate angle and segment lists, positions
 * that see nothing, and blocking as reported by a FieldOfView working on the same checker. Angles
 * are degrees, counter-clockwise from +x.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SightCheck.h"
#include "games/BathroomRunGame/sight/FieldOfView.h"
#include "games/BathroomRunGame/sight/VisibilityChecker.h"

using BathroomRunGame::VisibilityChecker;
using BathroomRunGame::VisibleArc;
using engine::Vector2;

namespace {

using Outline = std::vector<Vector2>;

// Counter-clockwise box.
Outline Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Takes y before x, as atan2 does. atan2 is negative below the x axis, so a full turn is added
// there to keep angles ascending from 0: Deg(-4, 7) is about -29.7 and becomes 330.3.
float Deg(float y, float x) {
  float a = std::atan2(y, x) * 57.29578f;
  return a < 0 ? a + 360.0f : a;
}

// The right point lies at the start angle and the left point at the end angle, as for someone
// facing the wall. From (3, 4) the ray at 0 degrees meets (10, 4), which is the right point of the
// first arc. No arc wraps past 360, so a wall crossing the 0 degree ray takes both the first and
// the last entry.
struct ExpectedArc {
  float start, end;
  Vector2 left, right;
};

struct PlanCase {
  const char* name;
  std::vector<Outline> obstacles;
  Vector2 viewer;
  // A viewer on a wall touches it at distance 0 along every ray: no brute-force comparison.
  bool onWall;
  // The arcs wider than 1e-4 degrees, in order; narrower ones are edge-on slivers.
  std::vector<ExpectedArc> arcs;
};

// Arc borders are written as Deg(dy, dx) from the viewer to a corner. For the viewer at (2, 5) the
// box corner (4, 6) gives Deg(1, 2), about 26.6 degrees; the same ray goes on to the right wall,
// rising 4 over 8 units, so the next arc begins at (10, 9).
std::vector<PlanCase> Cases() {
  const Outline box = Box(4, 4, 6, 6);
  return {
      {"empty room",
       {},
       {3, 4},
       false,
       {{0, Deg(6, 7), {10, 10}, {10, 4}},
        {Deg(6, 7), Deg(6, -3), {0, 10}, {10, 10}},
        {Deg(6, -3), Deg(-4, -3), {0, 0}, {0, 10}},
        {Deg(-4, -3), Deg(-4, 7), {10, 0}, {0, 0}},
        {Deg(-4, 7), 360, {10, 4}, {10, 0}}}},
      // The box's lines cut the room's walls, so walls come in several pieces.
      {"one box",
       {box},
       {2, 5},
       false,
       {{0, Deg(1, 2), {4, 6}, {4, 5}},
        {Deg(1, 2), Deg(5, 8), {10, 10}, {10, 9}},
        {Deg(5, 8), Deg(5, -2), {0, 10}, {10, 10}},
        {Deg(5, -2), Deg(1, -2), {0, 6}, {0, 10}},
        {Deg(1, -2), Deg(-1, -2), {0, 4}, {0, 6}},
        {Deg(-1, -2), Deg(-5, -2), {0, 0}, {0, 4}},
        {Deg(-5, -2), Deg(-5, 8), {10, 0}, {0, 0}},
        {Deg(-5, 8), Deg(-1, 2), {10, 1}, {10, 0}},
        {Deg(-1, 2), 360, {4, 5}, {4, 4}}}},
      {"two boxes, one behind the other",
       {box, Box(8, 1, 9, 9)},
       {2, 5},
       false,
       {{0, Deg(1, 2), {4, 6}, {4, 5}},
        {Deg(1, 2), Deg(4, 6), {8, 9}, {8, 8}},  // the far box only beside the near one
        {Deg(4, 6), Deg(5, 7), {9, 10}, {9.5f, 10}},
        {Deg(5, 7), Deg(5, 4), {6, 10}, {9, 10}},
        {Deg(5, 4), Deg(5, 2), {4, 10}, {6, 10}},
        {Deg(5, 2), Deg(5, -2), {0, 10}, {4, 10}},
        {Deg(5, -2), Deg(-5, -2), {0, 0}, {0, 10}},
        {Deg(-5, -2), Deg(-5, 2), {4, 0}, {0, 0}},
        {Deg(-5, 2), Deg(-5, 4), {6, 0}, {4, 0}},
        {Deg(-5, 4), Deg(-5, 7), {9, 0}, {6, 0}},
        {Deg(-5, 7), Deg(-4, 6), {9.5f, 0}, {9, 0}},
        {Deg(-4, 6), Deg(-1, 2), {8, 2}, {8, 1}},
        {Deg(-1, 2), 360, {4, 5}, {4, 4}}}},
      {"on a wall's line beyond its ends",
       {box},
       {2, 6},
       false,
       {{0, Deg(4, 8), {10, 10}, {10, 6}},
        {Deg(4, 8), Deg(4, -2), {0, 10}, {10, 10}},
        {Deg(4, -2), 180, {0, 6}, {0, 10}},
        {180, 225, {0, 4}, {0, 6}},
        {225, Deg(-6, -2), {0, 0}, {0, 4}},
        {Deg(-6, -2), 315, {8, 0}, {0, 0}},
        {315, 360, {4, 6}, {4, 4}}}},
      // The box's quadrant is covered by its two walls, half each, with no area.
      {"on a corner",
       {box},
       {4, 4},
       true,
       {{0, 45, {4, 4}, {4, 4}},
        {45, 90, {4, 4}, {4, 4}},
        {90, Deg(6, -4), {0, 10}, {4, 10}},
        {Deg(6, -4), Deg(2, -4), {0, 6}, {0, 10}},
        {Deg(2, -4), 180, {0, 4}, {0, 6}},
        {180, 225, {0, 0}, {0, 4}},
        {225, Deg(-4, 6), {10, 0}, {0, 0}},
        {Deg(-4, 6), 360, {10, 4}, {10, 0}}}},
      // The half-turn behind the wall is the wall itself, seen from the viewer's feet.
      {"strictly inside a wall",
       {box},
       {4, 5},
       true,
       {{0, 90, {4, 5}, {4, 5}},
        {90, Deg(5, -4), {0, 10}, {4, 10}},
        {Deg(5, -4), Deg(1, -4), {0, 6}, {0, 10}},
        {Deg(1, -4), Deg(-1, -4), {0, 4}, {0, 6}},
        {Deg(-1, -4), Deg(-5, -4), {0, 0}, {0, 4}},
        {Deg(-5, -4), 270, {4, 0}, {0, 0}},
        {270, 360, {4, 5}, {4, 5}}}},
  };
}

// The order matters: the obstacles go in first, SetupFinalize follows once they are all known, and
// queries come after that.
VisibilityChecker MakeChecker(const std::vector<Outline>& obstacles) {
  VisibilityChecker checker(10, 10);
  for (const Outline& o : obstacles) checker.AddPolygon(o);
  checker.SetupFinalize();
  return checker;
}

}  // namespace

TEST(Visibility, SmallPlansGiveTheExactArcs) {
  for (const PlanCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    VisibilityChecker checker = MakeChecker(c.obstacles);
    std::vector<VisibleArc> arcs;
    checker.GetVisibility(c.viewer, arcs);
    std::vector<VisibleArc> wide;
    for (const VisibleArc& a : arcs)
      if (a.angleRange.y - a.angleRange.x > 1e-4f) wide.push_back(a);
    // An assertion rather than an expectation, because the loop below indexes both lists with the
    // same i.
    ASSERT_EQ(wide.size(), c.arcs.size());
    for (size_t i = 0; i < wide.size(); ++i) {
      SCOPED_TRACE("arc " + std::to_string(i));
      EXPECT_NEAR(wide[i].angleRange.x, c.arcs[i].start, 1e-4);
      EXPECT_NEAR(wide[i].angleRange.y, c.arcs[i].end, 1e-4);
      EXPECT_NEAR(wide[i].leftPoint.x, c.arcs[i].left.x, 1e-4);
      EXPECT_NEAR(wide[i].leftPoint.y, c.arcs[i].left.y, 1e-4);
      EXPECT_NEAR(wide[i].rightPoint.x, c.arcs[i].right.x, 1e-4);
      EXPECT_NEAR(wide[i].rightPoint.y, c.arcs[i].right.y, 1e-4);
    }
    // Uses the unfiltered arcs: the slivers left out of the comparison still belong to the full
    // turn.
    EXPECT_TRUE(sightcheck::CoversFullTurn(arcs));
    if (!c.onWall) {
      EXPECT_TRUE(sightcheck::MatchesNearestWalls(checker, c.viewer, arcs));
    }
  }
}

// visibleAngles holds the covered ranges joined together, so four walls end as the single range 0
// to 360. visibleSegments keeps the pieces apart: the right wall is cut where the 0 degree ray
// from (3, 4) meets it, which makes 3 + 2 = 5 entries.
TEST(Visibility, EmptyRoomWalkStopsWhenTheLastWallClosesTheTurn) {
  VisibilityChecker checker = MakeChecker({});
  std::vector<VisibleArc> arcs;
  checker.GetVisibility({3, 4}, arcs);
  // Four walls, the one across 0 degrees in two parts, and the turn is full.
  EXPECT_EQ(checker.visibleSegments.size(), 5u);
  ASSERT_EQ(checker.visibleAngles.size(), 1u);
  EXPECT_EQ(checker.visibleAngles[0], Vector2(0, 360));
  int rightWallParts = 0;
  // The comparison adds 1 for an entry of the right wall and 0 otherwise.
  for (const auto& [index, range] : checker.visibleSegments) rightWallParts += index == 2;
  EXPECT_EQ(rightWallParts, 2);
}

// The first two viewers stand inside the box, the second close to its upper edge; the other three
// are past the left, the top and the right side of the room.
TEST(Visibility, ViewerInsideAnObstacleOrOutsideTheRoomSeesNothing) {
  VisibilityChecker checker = MakeChecker({Box(4, 4, 6, 6)});
  for (Vector2 viewer : {Vector2(5, 5), Vector2(4.5f, 5.9f), Vector2(-1, 5), Vector2(5, 11), Vector2(12, -3)}) {
    // Starts with one stale arc, so an empty result proves that GetVisibility clears the caller's
    // list even when it finds nothing.
    std::vector<VisibleArc> arcs = {VisibleArc()};
    checker.GetVisibility(viewer, arcs);
    EXPECT_TRUE(arcs.empty()) << viewer.x << ", " << viewer.y;
  }
}

TEST(Visibility, WallUnderTheViewerBlocksAllButTheWallItself) {
  VisibilityChecker checker = MakeChecker({Box(4, 4, 6, 6)});
  BathroomRunGame::FieldOfView fov;
  fov.Init(&checker, 360, 20);
  // Standing strictly inside the box's left wall, facing +x (world x, z is the plan).
  fov.UpdateVisibility({4, 0, 5}, {1, 0, 0});
  // At 45 degrees the ray starts on the wall itself, so distance 0 is in view and anything farther
  // is hidden behind it.
  EXPECT_TRUE(fov.IsInView(45, 0.0f));
  EXPECT_FALSE(fov.IsInView(45, 0.1f));
  // Facing away from the box, the room's left wall at x = 0 is 4 units from x = 4, so the limit
  // lies between 3.9 and 4.1.
  EXPECT_TRUE(fov.IsInView(180, 3.9f));
  EXPECT_FALSE(fov.IsInView(180, 4.1f));
  // At the corner the box's quadrant is blocked the same way.
  fov.UpdateVisibility({4, 0, 4}, {1, 0, 0});
  EXPECT_TRUE(fov.IsInView(30, 0.0f));
  EXPECT_FALSE(fov.IsInView(30, 0.5f));
  // At 200 degrees from (4, 4) the left wall is met after 4 / cos 20, about 4.26 units, so 4.0 is
  // still in front of it.
  EXPECT_TRUE(fov.IsInView(200, 4.0f));
}
