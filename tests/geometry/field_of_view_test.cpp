#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "games/BathroomRunGame/sight/FieldOfView.h"
#include "games/BathroomRunGame/sight/VisibilityChecker.h"

using BathroomRunGame::FieldOfView;
using BathroomRunGame::VisibilityChecker;
using BathroomRunGame::VisibleArc;
using engine::Vector2;
using engine::Vector3;

namespace {

// An empty 10 x 10 room seen from its middle: walls at 45-degree corners.
struct MiddleOfRoom : ::testing::Test {
  MiddleOfRoom() : checker(10, 10) { checker.SetupFinalize(); }

  // Faces the plan angle `direction` from (5, 5).
  void Look(float direction, float viewAngle, float viewRange = 20.0f) {
    fov.Init(&checker, viewAngle, viewRange);
    const float a = direction * 0.017453292f;
    fov.UpdateVisibility(Vector3(5, 0, 5), Vector3(std::cos(a), 0, std::sin(a)));
  }

  VisibilityChecker checker;
  FieldOfView fov;
};

void ExpectRanges(const std::vector<VisibleArc>& arcs, const std::vector<Vector2>& ranges) {
  ASSERT_EQ(arcs.size(), ranges.size());
  for (size_t i = 0; i < arcs.size(); ++i) {
    EXPECT_NEAR(arcs[i].angleRange.x, ranges[i].x, 1e-3) << i;
    EXPECT_NEAR(arcs[i].angleRange.y, ranges[i].y, 1e-3) << i;
  }
}

}  // namespace

TEST_F(MiddleOfRoom, FullConeKeepsEveryArcAndFansTheMesh) {
  Look(0, 360, 20);
  ExpectRanges(fov.visibleArcs, {{0, 45}, {45, 135}, {135, 225}, {225, 315}, {315, 360}});
  const auto& v = fov.viewMesh.vertices();
  const auto& tri = fov.viewMesh.triangles();
  ASSERT_EQ(v.size(), 11u);
  ASSERT_EQ(tri.size(), 15u);
  EXPECT_EQ(v[0], Vector3(0, 0, 0));
  for (uint32_t m = 0; m < 5; ++m) {
    EXPECT_EQ(tri[3 * m], 0u);
    EXPECT_EQ(tri[3 * m + 1], 2 * m + 1);
    EXPECT_EQ(tri[3 * m + 2], 2 * m + 2);
  }
  // Facing +x, the first arc's left point (10, 10) is ahead and to the left: local (-5, 0, 5).
  EXPECT_NEAR(v[1].x, -5.0f, 1e-4);
  EXPECT_NEAR(v[1].z, 5.0f, 1e-4);
  // Its right point, the wall straight ahead, is on the local forward axis.
  EXPECT_NEAR(v[2].x, 0.0f, 1e-4);
  EXPECT_NEAR(v[2].z, 5.0f, 1e-4);
  // Texture coordinates are the plain plan offsets over the range.
  EXPECT_EQ(fov.viewMesh.uv()[1], Vector2(0.25f, 0.25f));
  EXPECT_TRUE(fov.viewMesh.isDynamic());
}

TEST_F(MiddleOfRoom, ConeAcrossZeroKeepsEveryPartOfEveryArc) {
  // Facing 60 with a 160-degree cone: windows (0, 140) and (340, 360). The left wall (135, 225)
  // reaches into the first window although its end is nearer the second; its part (135, 140)
  // must stay.
  Look(60, 160);
  ExpectRanges(fov.visibleArcs, {{0, 45}, {45, 135}, {135, 140}, {340, 360}});
  const VisibleArc& leftWall = fov.visibleArcs[2];
  EXPECT_NEAR(leftWall.rightPoint.x, 0.0f, 1e-4);
  EXPECT_NEAR(leftWall.rightPoint.y, 10.0f, 1e-4);
  // The cut end lies on the wall along the 140-degree ray.
  EXPECT_NEAR(leftWall.leftPoint.x, 0.0f, 1e-4);
  EXPECT_NEAR(leftWall.leftPoint.y, 5.0f + 5.0f * std::tan(40.0f * 0.017453292f), 1e-3);
  EXPECT_EQ(fov.viewMesh.triangles().size(), 12u);
  EXPECT_EQ(fov.viewMesh.vertices().size(), 9u);

  // The in-view test sees the clipped view only.
  EXPECT_TRUE(fov.IsInView(138, 5));
  EXPECT_FALSE(fov.IsInView(150, 1));
  EXPECT_TRUE(fov.IsInView(350, 4.9f));
  EXPECT_FALSE(fov.IsInView(350, 5.2f));  // beyond the wall
}

TEST_F(MiddleOfRoom, ConeWindowPastThreeSixtyIsSplitToo) {
  // Facing 330 with 100 degrees: windows (0, 20) and (280, 360).
  Look(330, 100);
  ExpectRanges(fov.visibleArcs, {{0, 20}, {280, 315}, {315, 360}});
}

TEST_F(MiddleOfRoom, SingleWindowClipsAndDropsSlivers) {
  Look(90, 80);  // (50, 130): inside the top wall only
  ExpectRanges(fov.visibleArcs, {{50, 130}});
  EXPECT_NEAR(fov.visibleArcs[0].rightPoint.x, 5.0f + 5.0f / std::tan(50.0f * 0.017453292f), 1e-3);
  EXPECT_NEAR(fov.visibleArcs[0].rightPoint.y, 10.0f, 1e-4);

  // An arc whose part inside the window is narrower than 1e-5 degrees leaves no triangle.
  fov.direction = 65;
  fov.visibleArcs = {VisibleArc({0, 30.000005f}, {10, 10}, {10, 5}), VisibleArc({30.000005f, 100}, {0, 10}, {10, 10})};
  fov.SetupMesh(fov.viewMesh, 70, 20);  // window (30, 100)
  ExpectRanges(fov.visibleArcs, {{30.000005f, 100}});
  EXPECT_EQ(fov.viewMesh.triangles().size(), 3u);
}

TEST_F(MiddleOfRoom, InViewTest) {
  // Nothing is seen before the first update.
  EXPECT_FALSE(fov.IsInView(0, 0));
  Look(0, 360, 3);
  EXPECT_TRUE(fov.IsInView(10, 3.0f));
  // Beyond the range even where the wall is farther.
  EXPECT_FALSE(fov.IsInView(10, 3.1f));
  Look(0, 360, 20);
  EXPECT_TRUE(fov.IsInView(45, 7.07f));  // into the corner
  EXPECT_FALSE(fov.IsInView(45, 7.08f));
  EXPECT_TRUE(fov.IsInView(359.9999f, 5.0f));
  fov.Clear();
  EXPECT_TRUE(fov.viewMesh.vertices().empty());

  // Inside an obstacle: no arcs, empty mesh, never in view.
  VisibilityChecker boxed(10, 10);
  boxed.AddPolygon({{4, 4}, {6, 4}, {6, 6}, {4, 6}});
  boxed.SetupFinalize();
  fov.Init(&boxed, 360, 20);
  fov.UpdateVisibility(Vector3(5, 0, 5), Vector3(1, 0, 0));
  EXPECT_TRUE(fov.visibleArcs.empty());
  EXPECT_EQ(fov.viewMesh.triangles().size(), 0u);
  EXPECT_FALSE(fov.IsInView(0, 0));
}
