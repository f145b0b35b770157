/*
 * Checks path finding around a solid box, first on a mesh built from raw geometry, then with an
 * agent in a world baked into a navigation system. Both setups share the box constants, so
 * InsideBox judges the planned corners and the walked positions against the same shape.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/NavigationSystem.h"

using namespace engine;
using namespace physics_test;

namespace {

// A 20 x 20 floor with a 4 x 2 x 6 box in its middle.
const Vector3 BOX_CENTER(0, 1, 0);
const Vector3 BOX_SIZE(4, 2, 6);

// Looks at x and z only, so height is ignored. The bounds are strict: with margin 0, a point at x
// = 2 counts as outside.
bool InsideBox(Vector3 p, float margin) {
  Vector3 h = BOX_SIZE * 0.5f;
  return std::abs(p.x - BOX_CENTER.x) < h.x + margin && std::abs(p.z - BOX_CENTER.z) < h.z + margin;
}

// The floor's top lies at y = 0 (centre -0.5 plus half its height of 1), level with the path ends.
NavMeshGeometry Room() {
  NavMeshGeometry g;
  g.AddBox({0, -0.5f, 0}, {20, 1, 20}, false);
  g.AddBox(BOX_CENTER, BOX_SIZE, true);
  return g;
}

}  // namespace

TEST(NavigationTest, PathGoesAroundTheBox) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(Room()));
  EXPECT_GT(mesh.PolygonCount(), 0);
  std::vector<Vector3> corners;
  ASSERT_TRUE(mesh.CalculatePath({-8, 0, 0}, {8, 0, 0}, corners));
  ASSERT_GE(corners.size(), 3u);
  EXPECT_NEAR(corners.front().x, -8.0f, 0.2f);
  EXPECT_NEAR(corners.back().x, 8.0f, 0.2f);
  float length = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) {
    length += Vector3::Distance(corners[i - 1], corners[i]);
    for (int k = 0; k <= 20; ++k) {
      Vector3 p = Vector3::Lerp(corners[i - 1], corners[i], k / 20.0f);
      EXPECT_FALSE(InsideBox(p, 0.3f)) << p.x << "," << p.z;  // the agent radius stays clear
    }
  }
  // The straight line is 16 long, while even hugging the box corners at z = 3 takes about 17.4, so
  // a shortcut through the box fails here.
  EXPECT_GT(length, 16.5f);
  // Nothing walkable inside the box, and no path into it.
  Vector3 onMesh;
  EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 0.5f, onMesh));
  EXPECT_FALSE(mesh.CalculatePath({-8, 0, 0}, {30, 0, 0}, corners));
}

TEST(NavigationTest, AgentWalksAroundTheBoxToItsGoal) {
  TestWorld tw;
  World& w = tw.world();
  Box(w, "Floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* block = Box(w, "Block", BOX_CENTER, BOX_SIZE);
  block->AddComponent<NavMeshObstacle>();
  NavigationSystem* nav = NavigationSystem::Of(&w);
  ASSERT_TRUE(nav->BakeFromWorld(w));

  GameObject* guard = w.CreateGameObject("Guard");
  guard->transform->SetPosition({-8, 0, 0});
  auto* agent = guard->AddComponent<NavMeshAgent>();
  agent->speed = 4.0f;
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
  tw.Step();
  EXPECT_GT(agent->remainingDistance(), 16.0f);
  bool enteredBox = false;
  bool reached = tw.StepUntil(
      [&] {
        // Once set, the flag stays set, so a single sampled position inside the box fails the test
        // even if the agent walks out again.
        enteredBox = enteredBox || InsideBox(guard->transform->position(), 0.0f);
        return agent->reachedDestination();
      },
      60 * 15);
  ASSERT_TRUE(reached);
  EXPECT_FALSE(enteredBox);
  EXPECT_LT(Vector3::Distance(guard->transform->position(), {8, 0, 0}), 0.1f);
  EXPECT_LT(agent->velocity().magnitude(), 0.5f);
  EXPECT_FALSE(agent->SetDestination({50, 0, 50}));  // off the mesh
}
