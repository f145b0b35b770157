/*
 * Drops small circles onto polygon outlines and checks where they come to rest and which contact
 * and trigger events the recorders logged. The outlines change between steps, or hold unusable
 * pieces, to show that the remaining paths keep colliding. Separate tests cover the global
 * simulation and gravity settings, and the triangulation on its own, without a world.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/engine/log/Log.h"
#include "platform/physics/Physics2DSystem.h"

using namespace engine;
using namespace physics_test;

namespace {

GameObject* Circle(World& w, const std::string& name, Vector2 pos, float radius = 0.25f) {
  GameObject* o = w.CreateGameObject(name);
  o->transform->SetPosition({pos.x, pos.y, 0});
  o->AddComponent<CircleCollider2D>()->SetRadius(radius);
  o->AddComponent<Rigidbody2D>();
  return o;
}

// Corners run counter-clockwise when x0 < x1 and y0 < y1. Outline(-4, -1, -1, 0) is a platform 3
// wide whose top is at y = 0.
std::vector<Vector2> Outline(float x0, float y0, float x1, float y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

}  // namespace

// Two platforms in one outline with a gap between them, and a goal trigger under the gap.
TEST(Physics2DTest, OutlineWithTwoPathsAndATrigger) {
  TestWorld tw;
  World& w = tw.world();
  GameObject* sand = w.CreateGameObject("Sand");
  auto* outline = sand->AddComponent<PolygonCollider2D>();
  outline->SetPath(0, Outline(-4, -1, -1, 0));
  outline->SetPath(1, Outline(1, -1, 4, 0));
  EXPECT_EQ(outline->pathCount(), 2);
  GameObject* goal = w.CreateGameObject("WinPos");
  goal->transform->SetPosition({0, -4, 0});
  auto* goalShape = goal->AddComponent<PolygonCollider2D>();
  goalShape->SetPath(0, {{-1, -0.5f}, {1, -0.5f}, {0, 0.5f}});  // a triangle, filled
  goalShape->SetTrigger(true);
  auto* goalLog = goal->AddComponent<Recorder>();

  GameObject* left = Circle(w, "Left", {-2.5f, 2});
  GameObject* right = Circle(w, "Right", {2.5f, 2});
  GameObject* drop = Circle(w, "Drop", {0, 2});
  drop->SetTag("Metaball_liquid");
  auto* leftLog = left->AddComponent<Recorder>();
  auto* dropLog = drop->AddComponent<Recorder>();
  tw.StepSeconds(2.0);

  // At rest the centre sits one radius above the platform top: 0 + 0.25.
  EXPECT_NEAR(left->transform->position().y, 0.25f, 0.03f);
  EXPECT_NEAR(right->transform->position().y, 0.25f, 0.03f);
  // The goal triangle reaches down to y = -4.5, so a ball of radius 0.25 below -5 has cleared it.
  // That is why both an enter and an exit are expected below.
  EXPECT_LT(drop->transform->position().y, -5.0f);
  EXPECT_EQ(leftLog->Count("COLLISION_ENTER:Sand:Untagged:0"), 1);
  EXPECT_EQ(goalLog->Count("TRIGGER_ENTER:Drop:Metaball_liquid:0"), 1);
  EXPECT_EQ(goalLog->Count("TRIGGER_EXIT:Drop:Metaball_liquid:0"), 1);
  EXPECT_EQ(dropLog->Count("TRIGGER_ENTER:WinPos:Untagged:0"), 1);
  EXPECT_LT(drop->GetComponent<Rigidbody2D>()->velocity().y, -5.0f);

  // Removing the left path drops the left ball; the right one stays.
  outline->RemovePath(0);
  // The left ball has already settled, so this also checks that a resting body starts to fall once
  // its support is gone.
  tw.StepSeconds(1.5);
  EXPECT_LT(left->transform->position().y, -3.0f);
  EXPECT_NEAR(right->transform->position().y, 0.25f, 0.03f);
}

TEST(Physics2DTest, SimulationGravityAndVelocity) {
  TestWorld tw;
  World& w = tw.world();
  GameObject* ball = Circle(w, "Ball", {0, 0});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  Physics2D::SetAutoSimulation(false);
  tw.StepSeconds(0.5);
  // Exact equality holds because no simulation step may have moved the ball, although gravity has
  // not been zeroed yet.
  EXPECT_EQ(ball->transform->position().y, 0.0f);
  Physics2D::SetAutoSimulation(true);
  // Gravity is zeroed before the next frame runs, so the ball picks up no fall speed. At 2 units
  // per second it reaches x = 2 after one second with y still 0.
  Physics2D::SetGravity({0, 0});
  rb->SetVelocity({2, 0});
  tw.StepSeconds(1.0);
  EXPECT_NEAR(ball->transform->position().x, 2.0f, 0.1f);
  EXPECT_NEAR(ball->transform->position().y, 0.0f, 1e-4f);
  EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-3f);
}

TEST(Physics2DTest, TriangulationCoversTheOutline) {
  // An L shape (concave) of area 3.
  std::vector<Vector2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  for (bool reversed : {false, true}) {
    std::vector<Vector2> p = l;
    if (reversed) std::reverse(p.begin(), p.end());
    std::vector<int> tri = TriangulatePath2D(p);
    // A simple outline of n corners splits into n - 2 triangles: 6 corners give 4 triangles, so 12
    // indices.
    ASSERT_EQ(tri.size(), 12u);
    float area = 0;
    for (std::size_t i = 0; i < tri.size(); i += 3) {
      Vector2 a = p[tri[i]], b = p[tri[i + 1]], c = p[tri[i + 2]];
      // Half the cross product of two edges is the triangle's area. Taking the absolute value
      // makes both windings add up alike and keeps overlapping triangles from cancelling out.
      area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    EXPECT_NEAR(area, 3.0f, 1e-5f);
  }
}

// Outlines dug at run time can come out degenerate: such pieces are dropped with a log line and
// the rest still collides.
TEST(Physics2DTest, DegenerateOutlinePiecesAreDropped) {
  for (bool trigger : {false, true}) {
    TestWorld tw;
    World& w = tw.world();
    // Created before the outline and the first step, so that the message about dropped pieces is
    // captured whenever it is logged.
    CaptureLogSink logs;
    GameObject* sand = w.CreateGameObject("Sand");
    auto* outline = sand->AddComponent<PolygonCollider2D>();
    outline->SetTrigger(trigger);
    outline->SetPath(0, {{0, 0}, {1, 0}});                                       // too few points
    outline->SetPath(1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});                       // flat
    outline->SetPath(2, {{0, 0}, {0.001f, 0}, {0.002f, 0.001f}});                // specks
    // Without its repeats this is a rectangle from (-2, -1) to (2, 0). It is the one piece with a
    // usable area, so the ball at x = 0 can only meet the outline here.
    outline->SetPath(3, {{-2, -1}, {2, -1}, {2, 0}, {2, 0}, {-2, 0}, {-2, 0}});  // repeated corners
    GameObject* ball = Circle(w, "Ball", {0, 2});
    auto* log = ball->AddComponent<Recorder>();
    tw.StepSeconds(1.5);
    EXPECT_TRUE(logs.Contains("degenerate outline pieces were dropped"));
    // As a trigger the surviving piece reports the ball but lets it fall through; as a solid it
    // holds the ball at its radius above y = 0.
    if (trigger) {
      EXPECT_EQ(log->Count("TRIGGER_ENTER:Sand"), 1);
      EXPECT_LT(ball->transform->position().y, -2.0f);
    } else {
      EXPECT_EQ(log->Count("COLLISION_ENTER:Sand"), 1);
      EXPECT_NEAR(ball->transform->position().y, 0.25f, 0.03f);
    }
  }
}
