/*
 * Builds small 3D scenes in a TestWorld, steps them, and compares positions, velocities, ray hits
 * and the text lines that Recorder components collect. The fixture supplies one world with two
 * named layers, and tests that run variants of a scene build a further local world for each
 * variant so that nothing carries over between them. Objects are placed first, then stepped
 * through the TestWorld or directly with Physics::Simulate, and checked last. Most numeric bounds
 * follow from the sizes and positions given when the objects are built, so moving an object means
 * working out its checks again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "PhysicsTestSupport.h"
#include "platform/engine/mesh/Mesh.h"
#include "platform/engine/object/TagsAndLayers.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"

using namespace engine;
using namespace physics_test;

namespace {

// Recorder lines end in the layer number, so expected strings such as
// "TRIGGER_ENTER:Ball:Untagged:8" have to change together with this value.
constexpr int ITEM_LAYER = 8;
constexpr int WALL_LAYER = 9;

// The reference w is bound from tw, so tw has to stay declared before it.
struct Physics3DTest : ::testing::Test {
  TestWorld tw;
  World& w = tw.world();
  // GetMask is called with these names, so they have to be defined before a test casts a ray with
  // a mask.
  void SetUp() override {
    LayerMask::DefineLayer(ITEM_LAYER, "Item");
    LayerMask::DefineLayer(WALL_LAYER, "Wall");
  }
  // The box is 1 thick and centred at y = -0.5, which puts its top face at y = 0. A unit crate or
  // a ball of radius 0.5 therefore rests with its centre at y = 0.5, the value many checks expect.
  GameObject* Ground(const std::string& tag = "Untagged") {
    GameObject* g = Box(w, "Ground", {0, -0.5f, 0}, {40, 1, 40});
    g->SetTag(tag);
    return g;
  }
};

// A unit quad in the plane z = 0 facing -z, texture coordinates at its corners.
std::shared_ptr<Mesh> Quad() {
  auto m = std::make_shared<Mesh>();
  m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  // The shared diagonal runs from (0, 0) to (1, 1): triangle 0 covers the points where v is above
  // u, triangle 1 those where v is below u. The vertex order also decides that the quad faces -z,
  // so reversing it would turn the front hits below into back face misses.
  m->SetTriangles({0, 1, 2, 0, 2, 3});
  m->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  return m;
}

}  // namespace

TEST_F(Physics3DTest, BodyFallsToRestAndSleeps) {
  Ground();
  GameObject* box = Box(w, "Crate", {0, 5, 0}, {1, 1, 1}, true);
  auto* rb = box->GetComponent<Rigidbody>();
  tw.StepSeconds(0.5);
  EXPECT_LT(box->transform->position().y, 4.0f);  // falling under gravity
  EXPECT_LT(rb->velocity().y, -1.0f);
  // The checks after this hold only for a settled crate, so the test ends here if the crate never
  // falls asleep.
  ASSERT_TRUE(tw.StepUntil([&] { return rb->IsSleeping(); }, 60 * 10));
  EXPECT_NEAR(box->transform->position().y, 0.5f, 0.05f);
  EXPECT_NEAR(rb->velocity().magnitude(), 0.0f, 0.05f);
}

TEST_F(Physics3DTest, RaycastHonoursMaskAndReportsTextureCoordinate) {
  GameObject* quad = w.CreateGameObject("Canvas");
  quad->SetLayer(ITEM_LAYER);
  quad->transform->SetPosition({10, 0, 0});
  // With scale 2 at x = 10 the quad covers x from 10 to 12 and y from 0 to 2.
  quad->transform->SetLocalScale({2, 2, 2});
  quad->AddComponent<MeshCollider>()->SetSharedMesh(Quad());
  // The wall is 0.2 thick around z = -2, so its near face is at z = -2.1. It stands between the
  // ray origins at z = -5 and the quad at z = 0, and is large enough to cover the whole quad.
  GameObject* wall = Box(w, "Wall", {11, 1, -2}, {4, 4, 0.2f});
  wall->SetLayer(WALL_LAYER);

  struct Case {
    float u, v;
    int triangle;
  };
  // The expected triangle follows from comparing v with u: (0.25, 0.75) lies above the diagonal
  // and gives 0, (0.9, 0.5) lies below it and gives 1.
  for (Case c : {Case{0.25f, 0.75f, 0}, Case{0.1f, 0.05f, 1}, Case{0.9f, 0.5f, 1}, Case{0.5f, 0.95f, 0}}) {
    // Maps the texture coordinate to the scaled quad: u = 0.25, v = 0.75 starts the ray at (10.5,
    // 1.5, -5). The hit has to undo the scale to report 0.25 and 0.75 again.
    Vector3 origin(10 + 2 * c.u, 2 * c.v, -5);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(origin, {0, 0, 1}, hit, 50, LayerMask::GetMask({"Item"}))) << c.u << "," << c.v;
    EXPECT_EQ(hit.gameObject(), quad);
    EXPECT_EQ(hit.triangleIndex, c.triangle);
    EXPECT_NEAR(hit.textureCoord.x, c.u, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, c.v, 1e-4f);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    // Without the mask the wall in front is hit first; a box has no texture coordinate.
    ASSERT_TRUE(Physics::Raycast(origin, {0, 0, 1}, hit, 50, LayerMask::GetMask({"Item", "Wall"})));
    EXPECT_EQ(hit.gameObject(), wall);
    // The same hit object still held the quad's triangle from the first cast, so -1 also shows
    // that a new cast overwrites the old index.
    EXPECT_EQ(hit.triangleIndex, -1);
    // From z = -5 to the near face at z = -2.1 is 2.9.
    EXPECT_NEAR(hit.distance, 2.9f, 1e-3f);
  }
  // No mask is given, so both objects count, and the result must be ordered from near to far. The
  // ray meets the quad at u = v = 0.5, right on the diagonal, yet the two triangles sharing that
  // edge may give only one hit.
  std::vector<RaycastHit> all = Physics::RaycastAll(Ray({11, 1, -5}, {0, 0, 1}), 50);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].gameObject(), wall);
  EXPECT_EQ(all[1].gameObject(), quad);
  RaycastHit none;
  EXPECT_FALSE(Physics::Raycast({11, 1, -5}, {0, 0, 1}, none, 4.0f, LayerMask::GetMask({"Item"})));  // too short
  EXPECT_FALSE(Physics::Raycast({11, 1, 5}, {0, 0, -1}, none, 50, LayerMask::GetMask({"Item"})));    // back face
}

TEST_F(Physics3DTest, TriggerAndContactReportTheOthersNameTagAndLayer) {
  Ground("Floor");
  // The zone fills y from 2.5 to 3.5. The ball starts clear above it at y = 6, falls through and
  // comes to rest below it on the ground, so one enter and one exit are due before the landing.
  GameObject* zone = Box(w, "Zone", {0, 3, 0}, {4, 1, 4});
  zone->SetTag("EndZone");
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  auto* zoneLog = zone->AddComponent<Recorder>();
  GameObject* ball = Ball(w, "Ball", {0, 6, 0}, 0.5f);
  ball->SetLayer(ITEM_LAYER);
  auto* ballLog = ball->AddComponent<Recorder>();
  tw.StepSeconds(3.0);

  // Guards the access to log[0] and asks for at least the trigger enter, the trigger exit and the
  // landing.
  ASSERT_GE(ballLog->log.size(), 3u);
  EXPECT_EQ(ballLog->log[0], "TRIGGER_ENTER:Zone:EndZone:0");
  EXPECT_EQ(ballLog->Count("TRIGGER_EXIT:Zone:EndZone:0"), 1);
  EXPECT_EQ(ballLog->Count("COLLISION_ENTER:Ground:Floor:0"), 1);
  EXPECT_EQ(zoneLog->Count("TRIGGER_ENTER:Ball:Untagged:8"), 1);
  EXPECT_EQ(zoneLog->Count("TRIGGER_EXIT:Ball:Untagged:8"), 1);
  // Enter, then stays while resting, never a second enter.
  EXPECT_GT(ballLog->Count("COLLISION_STAY:Ground"), 10);
  EXPECT_NEAR(ball->transform->position().y, 0.5f, 0.05f);
}

TEST_F(Physics3DTest, LayerMatrixDecidesWhetherAPairTouches) {
  // A fresh world in each pass gives the ball its starting height and an empty log again.
  for (bool ignored : {false, true}) {
    TestWorld local;
    World& lw = local.world();
    GameObject* ground = Box(lw, "Ground", {0, -0.5f, 0}, {40, 1, 40});
    ground->SetLayer(WALL_LAYER);
    GameObject* ball = Ball(lw, "Ball", {0, 2, 0}, 0.5f);
    ball->SetLayer(ITEM_LAYER);
    auto* log = ball->AddComponent<Recorder>();
    Physics::IgnoreLayerCollision(ITEM_LAYER, WALL_LAYER, ignored);
    // Asks with the layers swapped, because the setting belongs to the pair and must not depend on
    // the order of its arguments.
    EXPECT_EQ(Physics::GetIgnoreLayerCollision(WALL_LAYER, ITEM_LAYER), ignored);
    local.StepSeconds(2.0);
    if (ignored) {
      // With no ground contact the ball falls past the ground's underside at y = -1 and keeps
      // going.
      EXPECT_LT(ball->transform->position().y, -5.0f);
      EXPECT_TRUE(log->log.empty());
    } else {
      EXPECT_NEAR(ball->transform->position().y, 0.5f, 0.05f);
      EXPECT_EQ(log->Count("COLLISION_ENTER"), 1);
    }
  }
}

// Two recorders sit on the ball and one on the ground. The first one on the ball destroys the ball
// or its Rigidbody from inside the landing report, and the complete list of lines afterwards shows
// who was still told.
TEST_F(Physics3DTest, ObjectChangedInsideAReportGetsNoLaterReport) {
  enum class Act { DESTROY_OBJECT, REMOVE_BODY };
  for (Act act : {Act::DESTROY_OBJECT, Act::REMOVE_BODY}) {
    TestWorld local;
    World& lw = local.world();
    // The ball's own logs vanish with its recorders when the ball is destroyed, so all three
    // recorders also write to this list.
    std::vector<std::string> sink;
    GameObject* ground = Box(lw, "Ground", {0, -0.5f, 0}, {40, 1, 40});
    ground->AddComponent<Recorder>()->sink = &sink;
    GameObject* ball = Ball(lw, "Ball", {0, 1, 0}, 0.5f);
    auto* first = ball->AddComponent<Recorder>();
    first->sink = &sink;
    ball->AddComponent<Recorder>()->sink = &sink;  // later in the same report
    first->actOn = "COLLISION_ENTER";
    first->action = [act](Recorder& r) {
      if (act == Act::DESTROY_OBJECT)
        Object::Destroy(r.gameObject);
      else
        Object::Destroy(r.GetComponent<Rigidbody>());
    };
    // The Ref turns false once the ball is destroyed, which the raw pointer cannot show. The raw
    // pointer is used again only in the branch where the ball itself survives.
    Ref<GameObject> ballRef = ball;
    local.StepSeconds(2.0);
    // The ball's second component hears only while the ball lives; the ground always hears.
    // A ball that loses its body stops touching as a static collider: both sides hear the exit.
    std::vector<std::string> expected = {"Ball COLLISION_ENTER:Ground:Untagged:0",
                                         "Ground COLLISION_ENTER:Ball:Untagged:0"};
    // Removing just the body gives six lines: an enter and an exit from each of the three
    // recorders. Destroying the ball gives two, because its second recorder hears nothing and no
    // exit follows.
    if (act == Act::REMOVE_BODY) {
      expected.insert(expected.end(),
                      {"Ball COLLISION_ENTER:Ground:Untagged:0", "Ball COLLISION_EXIT:Ground:Untagged:0",
                       "Ball COLLISION_EXIT:Ground:Untagged:0", "Ground COLLISION_EXIT:Ball:Untagged:0"});
    }
    // Both lists are sorted, so the test fixes which lines arrive and how many of each, but not
    // the order between ball and ground.
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> got = sink;
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
    if (act == Act::DESTROY_OBJECT) {
      EXPECT_FALSE(ballRef);
    } else {
      ASSERT_TRUE(ballRef);
      EXPECT_EQ(ball->GetComponent<Rigidbody>(), nullptr);
      // The height is compared exactly over another second, since a collider without a body must
      // not move at all, and no new line may reach the sink.
      float y = ball->transform->position().y;
      local.StepSeconds(1.0);
      EXPECT_EQ(ball->transform->position().y, y);  // a static collider now
      EXPECT_EQ(sink.size(), expected.size());
    }
  }
}

TEST_F(Physics3DTest, AutomaticSimulationCanBeSwitchedOff) {
  GameObject* ball = Ball(w, "Ball", {0, 10, 0}, 0.5f);
  // With automatic simulation off, stepping the world must leave the ball exactly where it was,
  // hence the exact comparison. Physics::Simulate still moves it when called by hand.
  Physics::SetAutoSimulation(false);
  tw.StepSeconds(1.0);
  EXPECT_EQ(ball->transform->position().y, 10.0f);
  Physics::Simulate(0.1f);
  EXPECT_LT(ball->transform->position().y, 10.0f);
  // Taken after the manual step, so that the last check measures only what automatic stepping
  // adds.
  float y = ball->transform->position().y;
  Physics::SetAutoSimulation(true);
  tw.StepSeconds(0.5);
  EXPECT_LT(ball->transform->position().y, y - 0.5f);
}

TEST_F(Physics3DTest, BodiesAndTriggerFlagChangeWhileRunning) {
  GameObject* ground = Ground();
  tw.StepSeconds(0.2);
  GameObject* box = Box(w, "Late", {0, 3, 0}, {1, 1, 1});
  tw.StepSeconds(0.5);
  EXPECT_EQ(box->transform->position().y, 3.0f);  // no body: static
  auto* rb = box->AddComponent<Rigidbody>();
  // The push is given before the constraint is set. Unhindered, a speed of 2 would carry the box
  // up to 4 along z in the two seconds that follow, so z staying near 0 shows that the constraint
  // also holds against motion requested earlier.
  rb->AddForce({0, 0, 2}, ForceMode::VELOCITY_CHANGE);
  rb->SetConstraints(FREEZE_POSITION_Z);
  tw.StepSeconds(2.0);
  EXPECT_NEAR(box->transform->position().y, 0.5f, 0.05f);
  EXPECT_NEAR(box->transform->position().z, 0.0f, 1e-4f);
  // The box has come to rest by now, so the change of flag must also set a resting body falling
  // again.
  ground->GetComponent<BoxCollider>()->SetTrigger(true);
  tw.StepSeconds(1.0);
  EXPECT_LT(box->transform->position().y, -1.0f);
}

TEST_F(Physics3DTest, KinematicBodyMovesAndPushes) {
  Ground();
  GameObject* pusher = Box(w, "Pusher", {-3, 0.5f, 0}, {1, 1, 1}, true);
  auto* rb = pusher->GetComponent<Rigidbody>();
  rb->SetKinematic(true);
  GameObject* crate = Box(w, "Crate", {0, 0.5f, 0}, {1, 1, 1}, true);
  // The pusher covers 150 * 0.04 = 6, from x = -3 to x = 3. Its right face starts 2 away from the
  // crate's left face, so contact comes after about 50 steps and the rest of the way is pushing.
  for (int i = 0; i < 150; ++i) {
    // Each target is built on the position reached so far, so every move needs its own Simulate
    // call before the next one is asked for.
    rb->MovePosition(rb->position() + Vector3(0.04f, 0, 0));
    Physics::Simulate(0.02f);
  }
  EXPECT_NEAR(pusher->transform->position().x, 3.0f, 1e-3f);
  // A crate just touching the pusher would have its centre at x = 4. The lower bound leaves room
  // for some overlap while still proving that the crate was pushed.
  EXPECT_GT(crate->transform->position().x, 3.4f);
}

TEST_F(Physics3DTest, HingeChainHangsFromItsAnchor) {
  std::vector<GameObject*> links;
  Rigidbody* previous = nullptr;
  for (int i = 0; i < 4; ++i) {
    // The links are 1 long and lie end to end along x, from 0 to 4. Each one is hinged at its left
    // end, the point (i, 10, 0), where the link before it stops.
    GameObject* link = Box(w, "Link" + std::to_string(i), {float(i) + 0.5f, 10, 0}, {1, 0.2f, 0.2f}, true);
    auto* hinge = link->AddComponent<HingeJoint>();
    hinge->anchor = {-0.5f, 0, 0};
    hinge->axis = {0, 0, 1};
    // This is null for the first link, which ties it to the world instead of to another body.
    hinge->connectedBody = previous;
    // Called after the last field is written, so that the joint is set up with these values.
    hinge->Refresh();
    previous = link->GetComponent<Rigidbody>();
    links.push_back(link);
  }
  tw.StepSeconds(6.0);
  // The chain swings down from the world anchor at (0, 10, 0) and keeps its length.
  Vector3 top = links[0]->transform->TransformPoint({-0.5f, 0, 0});
  EXPECT_NEAR(Vector3::Distance(top, {0, 10, 0}), 0.0f, 0.05f);
  // The right end of each link must still meet the left end of the next one, allowing 0.05 for
  // solver error.
  for (std::size_t i = 1; i < links.size(); ++i) {
    Vector3 a = links[i - 1]->transform->TransformPoint({0.5f, 0, 0});
    Vector3 b = links[i]->transform->TransformPoint({-0.5f, 0, 0});
    EXPECT_NEAR(Vector3::Distance(a, b), 0.0f, 0.05f);
  }
  // Hanging straight down, the last link's centre would be 3.5 below the anchor, at y = 6.5. The
  // bound allows for a remaining swing.
  EXPECT_LT(links.back()->transform->position().y, 7.5f);
}

TEST_F(Physics3DTest, JointTypesHoldABodyToTheWorld) {
  using Type = PhysicsWorld3D::JointType;
  // The same beam is held at its left end by each joint type in turn, and the three are told apart
  // by how the beam moves during 180 steps.
  for (Type type : {Type::HINGE, Type::SPRING, Type::FIXED}) {
    TestWorld local;
    GameObject* link = Box(local.world(), "Link", {1, 10, 0}, {2, 0.2f, 0.2f}, true);
    Joint* joint = nullptr;
    if (type == Type::HINGE) {
      auto* h = link->AddComponent<HingeJoint>();
      h->axis = {0, 0, 1};
      joint = h;
    } else if (type == Type::SPRING) {
      auto* s = link->AddComponent<SpringJoint>();
      s->spring = 200.0f;
      joint = s;
    } else {
      joint = link->AddComponent<FixedJoint>();
    }
    // The beam is 2 long with its centre at x = 1, so this anchor is the world point (0, 10, 0).
    // With connectedBody left unset the joint holds the beam to the world.
    joint->anchor = {-1, 0, 0};
    joint->Refresh();
    // The extremes are gathered over all frames because a hinged beam swings and may be high again
    // in the last one. The spring and fixed cases are judged by the final position.
    float lowest = 10.0f, drift = 0.0f;
    for (int frame = 0; frame < 180; ++frame) {
      local.Step();
      lowest = std::min(lowest, link->transform->position().y);
      drift = std::max(drift, Vector3::Distance(link->transform->TransformPoint({-1, 0, 0}), {0, 10, 0}));
    }
    Vector3 p = link->transform->position();
    switch (type) {
      case Type::HINGE:  // swings down around the anchor, which stays put
        EXPECT_LT(drift, 0.05f);
        EXPECT_LT(lowest, 9.2f);
        break;
      case Type::SPRING:  // stretched by its weight, held near the anchor
        EXPECT_LT(p.y, 10.0f);
        EXPECT_GT(p.y, 8.0f);
        break;
      case Type::FIXED:
        EXPECT_NEAR(p.x, 1.0f, 0.05f);
        EXPECT_NEAR(p.y, 10.0f, 0.05f);
        break;
    }
  }
}

// The cup is one kinematic body whose colliders sit on two child objects, a bottom and a side. A
// contact with the bottom must reach recorders on both the child and the body's object, while the
// ball sees the child as its partner.
TEST_F(Physics3DTest, ChildCollidersBelongToTheBodyAndReportToBothObjects) {
  GameObject* cup = w.CreateGameObject("Cup");
  cup->transform->SetPosition({0, 1, 0});
  auto* cupBody = cup->AddComponent<Rigidbody>();
  cupBody->SetKinematic(true);
  GameObject* bottom = Box(w, "Bottom", {0, 1, 0}, {2, 0.2f, 2});
  // The box is placed in world coordinates before it gets its parent, and the parenting keeps that
  // pose: the ray below finds the top of the side at y = 1.5 + 0.5 = 2.
  bottom->transform->SetParent(cup->transform);
  GameObject* wall = Box(w, "Side", {0.9f, 1.5f, 0}, {0.2f, 1, 2});
  wall->transform->SetParent(cup->transform);
  auto* cupLog = cup->AddComponent<Recorder>();
  auto* bottomLog = bottom->AddComponent<Recorder>();
  GameObject* ball = Ball(w, "Ball", {-0.3f, 2, 0}, 0.25f);
  auto* ballLog = ball->AddComponent<Recorder>();
  tw.StepSeconds(1.0);
  EXPECT_EQ(ballLog->Count("COLLISION_ENTER:Bottom"), 1);
  EXPECT_EQ(bottomLog->Count("COLLISION_ENTER:Ball"), 1);
  EXPECT_EQ(cupLog->Count("COLLISION_ENTER:Ball"), 1);
  // Colliders of the same body do not report contacts with each other.
  EXPECT_EQ(cupLog->Count("COLLISION_ENTER:Side"), 0);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.9f, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject(), wall);
  EXPECT_EQ(hit.rigidbody.Get(), cupBody);
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);

  // Switching the body's kind rebuilds it; the resting ball keeps touching with no new enter.
  cupBody->SetKinematic(false);
  cupBody->SetKinematic(true);
  tw.StepSeconds(0.3);
  // The log is never cleared, so a total that is still 1 means that the switch added no second
  // enter.
  EXPECT_EQ(ballLog->Count("COLLISION_ENTER"), 1);
  EXPECT_EQ(ballLog->Count("COLLISION_EXIT"), 0);
  EXPECT_GT(ballLog->Count("COLLISION_STAY:Bottom"), 10);

  // The cup tilts by kinematic moves and the ball rolls to its lower side.
  for (int i = 1; i <= 10; ++i) {
    // The angle is absolute, not a step: it reaches -10 degrees in the last pass, which
    // eulerAngles reports as 350. A negative turn about z lowers the +x side, where the side wall
    // keeps the ball in the cup.
    cupBody->MoveRotation(Quaternion::Euler(0, 0, -1.0f * i));
    tw.Step();
  }
  tw.StepSeconds(1.0);
  EXPECT_GT(ball->transform->position().x, 0.0f);
  EXPECT_GT(ball->transform->position().y, 1.0f);
  EXPECT_NEAR(cup->transform->eulerAngles().z, 350.0f, 0.5f);
}

TEST_F(Physics3DTest, KinematicBodyMovedThroughAStaticTriggerReportsEnterAndExit) {
  GameObject* zone = Box(w, "Zone", {0, 0, 0}, {2, 2, 2});
  zone->SetTag("EndZone");
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  // Neither partner is a dynamic body here: the zone is static and the runner kinematic. The pair
  // must report all the same.
  GameObject* mover = Ball(w, "Runner", {-4, 0, 0}, 0.5f);
  auto* rb = mover->GetComponent<Rigidbody>();
  rb->SetKinematic(true);
  auto* log = mover->AddComponent<Recorder>();
  // The runner travels 80 * 0.1 = 8, from x = -4 to x = 4. With radius 0.5 it touches the zone
  // near x = -1.5 and leaves it near x = 1.5, well within the loop.
  for (int i = 0; i < 80; ++i) {
    rb->MovePosition(rb->position() + Vector3(0.1f, 0, 0));
    tw.Step();
  }
  EXPECT_EQ(log->Count("TRIGGER_ENTER:Zone:EndZone"), 1);
  EXPECT_EQ(log->Count("TRIGGER_EXIT:Zone:EndZone"), 1);
  EXPECT_EQ(log->Count("COLLISION"), 0);
}

TEST_F(Physics3DTest, ChildColliderMovedInsideItsBodyMovesItsShape) {
  GameObject* arm = w.CreateGameObject("Arm");
  arm->AddComponent<Rigidbody>()->SetKinematic(true);
  GameObject* hand = Box(w, "Hand", {0, 0, 0}, {1, 1, 1});
  hand->transform->SetParent(arm->transform);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject(), hand);
  hand->transform->SetLocalPosition({3, 0, 0});
  // The new local position has to reach the physics shape during these steps, although the body
  // itself has not moved.
  tw.Step(2);
  // A miss at the old place shows that the shape was moved and that no copy stayed behind.
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody->gameObject, arm);
}
