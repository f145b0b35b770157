/*
 * Runs levels frame by frame in the test world and checks guard patrols and chases, drag steering,
 * contacts, the exit ride and the loading of floor plans. The fixture's tests load a scene, begin
 * the game, then step until a state is reached. They set public fields and call handlers such as
 * OnPointerDown or OnTriggerEnter directly, so the exact input is known and the physics need not
 * produce it. The outline reader is tested on parsed JSON with no world, while the bad floor plan
 * goes through a whole level build from a file on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "GamesFixture.h"
#include "games/BathroomRunGame/Elevator.h"
#include "games/BathroomRunGame/Enemy.h"
#include "games/BathroomRunGame/FieldOfViewComponent.h"
#include "games/BathroomRunGame/Game.h"
#include "games/BathroomRunGame/GameCamera.h"
#include "games/BathroomRunGame/LevelContent.h"
#include "games/BathroomRunGame/Levels.h"
#include "games/BathroomRunGame/Path.h"
#include "games/BathroomRunGame/Player.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/render/scene/Camera.h"
#include "../store/TempDir.h"

namespace {

using namespace BathroomRunGame;
using engine::Vector2;
using engine::Vector3;

// The game pointer is set by Load and read by RideIn and At, so Load has to come first in a test
// that uses either of them.
class BathroomRunTest : public games_test::GamesTest {
 protected:
  Game* Load(const char* scene = "BathroomRun_1") {
    game = LoadLevel<Game>(scene);
    return game;
  }
  // Returns from the first turn of the loop, so the result is null when no guard is alive; callers
  // assert on it before use.
  Enemy* FirstGuard() const {
    for (Enemy* e : Brivolt::FindLiveObjectsOfType<Enemy>()) return e;
    return nullptr;
  }
  // Steps until the character runs on the floor (the entry ride is over).
  void RideIn() {
    // Waits for the state rather than for a fixed time; 600 frames is only the upper limit.
    game->BeginGame(false);
    ASSERT_TRUE(tw->StepUntil([&] { return game->player->state == Player::State::RUN; }, 600));
  }
  // Builds the event from a floor position by projecting it through the level's camera, so tests
  // can give finger moves in world units. Pointer 0 is the default and acts as the primary finger.
  engine::PointerEventData At(Vector3 ground, int pointerId = 0) {
    engine::PointerEventData d;
    d.pointerId = pointerId;
    const Vector3 s = game->gameCamera->mainCamera->WorldToScreenPoint(ground);
    d.position = {s.x, s.y};
    d.pointerEnter = game->gameCamera->gameObject;  // over the input surface
    return d;
  }
  Game* game = nullptr;
};

TEST_F(BathroomRunTest, GuardsWalkTheirRouteBackAndForthWhateverTheStoppingDistance) {
  // A route A, B, C is walked A, B, C, B, A, B; a guard that stops short of its goal by its
  // stopping distance still counts the point as reached. One point: the guard keeps its post.
  // No point: a guard without a patrol.
  struct Case {
    std::vector<Vector3> route;
    float stoppingDistance;
    // Successive values of patrolTargetId, which index into the route, with the starting target
    // included.
    std::vector<int> visits;
  } cases[] = {
      {{{3, 0, 8}, {7, 0, 8}, {7, 0, 10.5f}}, 0.05f, {0, 1, 2, 1, 0, 1}},
      {{{3, 0, 8}, {7, 0, 8}, {7, 0, 10.5f}}, 0.6f, {0, 1, 2, 1, 0, 1}},
      {{{5, 0, 6}}, 0.05f, {0}},
      {{}, 0.05f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.route.size() << " points, stopping distance " << c.stoppingDistance);
    // Each case loads the level again, so no guard state carries over from the case before.
    ASSERT_TRUE(Load());
    Enemy* guard = FirstGuard();
    ASSERT_TRUE(guard);
    guard->patrolPath->points = c.route;
    guard->agent->stoppingDistance = c.stoppingDistance;
    guard->viewRange = 0.5f;  // blind to the character, so the route is all it does
    const Vector3 start = c.route.empty() ? Vector3(5, 0, 6) : c.route[0];
    guard->transform->SetPosition(start);
    game->BeginGame(false);
    // The transform was placed before the game began; this puts the agent itself at the same
    // start.
    guard->agent->Warp(start);
    std::vector<int> visits;
    // The first target is noted before any step, otherwise the leading 0 of the expected list
    // would be missing.
    if (!c.route.empty()) visits.push_back(guard->patrolTargetId);
    // Stops at six entries, or after 40 seconds at 60 frames a second. Routes of one point or none
    // don't get to six, so they run all 2400 frames, which gives the guard time to stray if it
    // were going to.
    for (int f = 0; f < 60 * 40 && visits.size() < 6; ++f) {
      tw->Step();
      // Reading back() relies on the entry pushed before the loop, hence the check for an empty
      // route first.
      if (!c.route.empty() && guard->patrolTargetId != visits.back()) visits.push_back(guard->patrolTargetId);
    }
    EXPECT_EQ(visits, c.visits);
    EXPECT_EQ(guard->state, Enemy::State::PATROL);
    if (c.route.size() <= 1) {
      EXPECT_LT(Vector3::Distance(guard->GetPosition(), start), 0.3f);
    }
  }
}

TEST_F(BathroomRunTest, ASeenCharacterIsChasedThenSearchedForThenTheRouteGoesOn) {
  ASSERT_TRUE(Load());
  RideIn();
  Enemy* guard = FirstGuard();
  ASSERT_TRUE(guard);
  // Put the character right in front of the guard for one look.
  Player* player = game->player.Get();
  // Two units along the guard's own forward direction, so the test holds whichever way the guard
  // faces at this moment.
  const Vector3 ahead = guard->GetPosition() + guard->transform->forward() * 2.0f;
  player->SetPosition(ahead);
  ASSERT_TRUE(tw->StepUntil([&] { return guard->state == Enemy::State::CHASE; }, 10));
  EXPECT_LT(Vector3::Distance(guard->chaseTarget, ahead), 0.3f);
  // Gone behind the guard's back, out of range: it walks to the last place seen, then patrols.
  player->SetPosition({2, 0, 1});
  ASSERT_TRUE(tw->StepUntil([&] { return guard->state == Enemy::State::TARGET; }, 10));
  ASSERT_TRUE(tw->StepUntil([&] { return guard->state == Enemy::State::PATROL; }, 600));
  // Measured on x and z only, so a difference in height doesn't count. The guard may stop anywhere
  // within its reach distance, and the small extra covers rounding.
  EXPECT_LE(std::hypot(guard->GetPosition().x - guard->chaseTarget.x, guard->GetPosition().z - guard->chaseTarget.z),
            guard->ReachDistance() + 1e-4f);
}

TEST_F(BathroomRunTest, DragSteeringFollowsTheFingerAndOnlyThePrimaryPointer) {
  ASSERT_TRUE(Load());
  RideIn();
  Player* p = game->player.Get();
  const Vector3 at = p->GetPosition();
  auto down = At(at);
  game->OnPointerDown(down);
  EXPECT_TRUE(game->isDragging);
  EXPECT_EQ(p->dragVelocity, Vector3::zero());

  auto still = At(at);
  game->OnDrag(still);  // a finger held still adds nothing
  EXPECT_LT(p->dragVelocity.magnitude(), 1e-3f);

  // The velocity was zero, so this one move shows the scale alone: 0.4 units of finger travel give
  // 0.4 times moveScale. The tolerance leaves room for the trip to screen pixels and back.
  auto step = At(at + Vector3(0, 0, 0.4f));
  game->OnDrag(step);
  EXPECT_NEAR(p->dragVelocity.z, 0.4f * p->moveScale, 0.02f);

  // Three units sideways would show up clearly in x if this pointer were counted.
  auto second = At(at + Vector3(3, 0, 0), 1);
  game->OnDrag(second);  // a second finger plays no part
  EXPECT_NEAR(p->dragVelocity.x, 0.0f, 1e-3f);

  auto far = At(at + Vector3(0, 0, 20));
  game->OnDrag(far);  // however far the finger travels, the character never outruns its speed
  EXPECT_NEAR(p->dragVelocity.magnitude(), p->speed, 1e-3f);

  auto off = At(at + Vector3(0, 0, 25));
  off.pointerEnter.Reset();  // off the input surface: the velocity stays, the anchor drops
  game->OnDrag(off);
  EXPECT_FALSE(game->isDragging);
  EXPECT_NEAR(p->dragVelocity.magnitude(), p->speed, 1e-3f);
  // This point is 30 units in z and 5 in x from the last one. Measured against an old anchor it
  // would change the velocity, so an equal velocity proves that a new anchor was taken.
  auto back = At(at + Vector3(-5, 0, 0));
  const Vector3 before = p->dragVelocity;
  game->OnDrag(back);  // returning re-anchors without a jump
  EXPECT_TRUE(game->isDragging);
  EXPECT_EQ(p->dragVelocity, before);

  // Lifting the finger stops the character, unlike sliding off the surface, which kept the
  // velocity.
  game->OnPointerUp(back);
  EXPECT_EQ(p->dragVelocity, Vector3::zero());
  EXPECT_FALSE(game->isDragging);
}

TEST_F(BathroomRunTest, ARayAlongTheFloorMeetsItNowhere) {
  ASSERT_TRUE(Load());
  engine::Camera* cam = game->gameCamera->mainCamera.Get();
  cam->transform->SetEulerAngles({0, 0, 0});  // looking straight along the floor
  // The camera is at height 0 and so is the point aimed at below, so the ray lies in the floor's
  // plane and has no single crossing point.
  cam->transform->SetPosition({5, 0.0f, 2});
  // A marker value: a failed lookup must leave the output as it was.
  Vector3 ground(7, 7, 7);
  const Vector3 centre = cam->WorldToScreenPoint({5, 0, 10});
  EXPECT_FALSE(game->gameCamera->GetGroundPosition({centre.x, centre.y}, ground));
  EXPECT_EQ(ground, Vector3(7, 7, 7));
  engine::PointerEventData d;
  d.position = {centre.x, centre.y};
  d.pointerEnter = game->gameObject;
  game->OnPointerDown(d);
  EXPECT_FALSE(game->isDragging);
  // The press set no anchor, so the drag that follows has nothing to measure from and must not
  // move the character.
  game->OnDrag(d);
  EXPECT_EQ(game->player->dragVelocity, Vector3::zero());
}

TEST_F(BathroomRunTest, ContactsCountOnlyWhileRunningAndTheExitOpensOnce) {
  ASSERT_TRUE(Load());
  game->BeginGame(false);
  Player* p = game->player.Get();
  // The zone needs no position, because its collider is handed straight to the handler; only the
  // tag changes between uses.
  engine::GameObject* zone = engine::GameObject::Create("Zone");
  auto* collider = zone->AddComponent<engine::BoxCollider>();
  engine::Collision bump;
  bump.otherTag = "Obstacle";
  // In the entry elevator nothing counts.
  for (const char* tag : {"EndZone", "DeadZone"}) {
    zone->SetTag(tag);
    p->OnTriggerEnter(*collider);
  }
  p->OnCollisionEnter(bump);
  EXPECT_EQ(game->GetRunState(), BaseGame::RunState::RUNNING);
  EXPECT_EQ(p->state, Player::State::ELEVATOR_IN);

  ASSERT_TRUE(tw->StepUntil([&] { return p->state == Player::State::RUN; }, 600));
  zone->SetTag("EndZone");
  p->OnTriggerEnter(*collider);
  EXPECT_EQ(p->state, Player::State::OUT);
  zone->SetTag("DeadZone");
  p->OnTriggerEnter(*collider);  // walking out: nothing counts any more
  p->OnCollisionEnter(bump);
  EXPECT_EQ(game->GetRunState(), BaseGame::RunState::RUNNING);

  ASSERT_TRUE(tw->StepUntil([&] { return game->elevatorOut->GetState() == Elevator::State::OUT_OPEN; }, 600));
  const float heading = p->targetDirection;
  // A marker heading. If the second request ran, it would be free to turn the character again and
  // 12 would be lost.
  p->targetDirection = 12.0f;
  game->Out();  // a second request while the doors work is ignored
  EXPECT_EQ(p->targetDirection, 12.0f);
  // The real heading has to be back before stepping on, or the character would walk off in the
  // marker's direction.
  p->targetDirection = heading;
  ASSERT_TRUE(tw->StepUntil([&] { return game->HasEnd(); }, 600));
  EXPECT_TRUE(game->HasWon());
}

TEST_F(BathroomRunTest, RunningIntoADeadZoneOrAnObstacleLoses) {
  for (const char* what : {"DeadZone", "Obstacle"}) {
    SCOPED_TRACE(what);
    // A lost run is over, so the second cause needs a fresh level.
    ASSERT_TRUE(Load());
    RideIn();
    Player* p = game->player.Get();
    if (std::string(what) == "Obstacle") {
      engine::Collision bump;
      bump.otherTag = "Obstacle";
      p->OnCollisionEnter(bump);
    } else {
      engine::GameObject* zone = engine::GameObject::Create("Zone");
      zone->SetTag(what);
      p->OnTriggerEnter(*zone->AddComponent<engine::SphereCollider>());
    }
    EXPECT_TRUE(game->HasLost());
  }
}

TEST(BathroomRunContent, OutlinesNeedThreeCornersAndNoRepeatedVertex) {
  struct Case {
    const char* json;
    bool ok;
  } cases[] = {
      {"[[0,0],[1,0],[1,1]]", true},
      {"[[0,0],[1,0],[1,1],[0,1]]", true},
      {"[]", false},
      {"[[0,0]]", false},
      {"[[0,0],[1,0]]", false},
      {"[[0,0],[1,0],[1,0],[0,1]]", false},  // a wall of zero length in the middle
      {"[[0,0],[1,0],[1,1],[0,0]]", false},  // the closing wall of zero length
      {"[[0,0],[1,0],[1]]", false},
      {"{\"x\": 1}", false},
  };
  for (const Case& c : cases) {
    std::vector<Vector2> outline;
    std::string why;
    EXPECT_EQ(ReadOutline(nlohmann::json::parse(c.json), outline, why), c.ok) << c.json << ": " << why;
    // A rejection must also say why, since that text is what a level author gets to read.
    if (!c.ok) {
      EXPECT_FALSE(why.empty()) << c.json;
    }
  }
}

TEST_F(BathroomRunTest, BadFloorPlanContentIsRejectedAtLoadAndTheLevelStillStands) {
  storetest::TempDir assets;
  std::filesystem::create_directories(assets / "levels");
  // The stream is a temporary, so it is closed at the end of this statement and the file is
  // complete before the level is built.
  std::ofstream(assets / "levels" / "BadPlan.json") << R"({
    "width": 10, "height": 12,
    "obstacles": [
      {"at": [3, 5], "outline": []},
      {"at": [3, 5], "outline": [[0, 0]]},
      {"at": [3, 5], "outline": [[0, 0], [1, 0], [1, 0], [0, 1]]},
      {"at": [6, 5], "outline": [[-0.5, -0.5], [0.5, -0.5], [0.5, 0.5], [-0.5, 0.5]]}
    ],
    "guards": [{"route": []}, {"route": [[2, 8]]}, {"route": 5}]
  })";
  engine::store::SetAssetDirectory(assets.Path());
  // Rejections are kept in shared static storage; what earlier tests left there would spoil the
  // count below.
  LooGames::LevelTunables::ClearRejections();
  log.Clear();
  BuildLevel("BadPlan");
  // Restored straight after the build and before the assertions, so a failing one can't leave
  // later tests with the temporary directory.
  engine::store::SetAssetDirectory(LOOLEVELS_CONTENT_DIR);
  const auto& rejected = LooGames::LevelTunables::Rejections();
  // Three outlines and the route given as a number. An empty route and a route of one point are
  // both valid.
  ASSERT_EQ(rejected.size(), 4u);
  for (int i = 0; i < 3; ++i)
    EXPECT_NE(rejected[i].find("BadPlan.json: obstacles[" + std::to_string(i) + "].outline"), std::string::npos)
        << rejected[i];
  EXPECT_NE(rejected[3].find("guards[2].route"), std::string::npos) << rejected[3];
  tw->Step();
  Game* g = Brivolt::FindLiveObjectsOfType<Game>().front();
  // The good obstacle and the room: four walls each.
  EXPECT_EQ(g->GetVisibilityChecker()->segments.size(), 8u);
  // Three guards are listed, and the one whose route was rejected is not created.
  EXPECT_EQ(Brivolt::FindLiveObjectsOfType<Enemy>().size(), 2u);
  g->BeginGame(false);
  for (int f = 0; f < 120; ++f) tw->Step();
  EXPECT_EQ(g->GetRunState(), BaseGame::RunState::RUNNING);
  LooGames::LevelTunables::ClearRejections();
}

}  // namespace
