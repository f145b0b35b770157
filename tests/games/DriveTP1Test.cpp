// The rolling toilet paper: nothing moves before the first press, steering stops at the track's
// edges, a hop in progress ignores another ramp, an obstacle's action runs once, the end (won or
// lost) is final, the win's camera pull-back and door, and only the primary pointer steers.
#include <cmath>

#include "GamesFixture.h"
#include "LevelContent.h"
#include "framework/behaviours/Followers.h"
#include "games/DriveTP1Game/ActionItem.h"
#include "games/DriveTP1Game/Game.h"
#include "games/DriveTP1Game/Levels.h"
#include "games/DriveTP1Game/PathFollow.h"
#include "games/DriveTP1Game/ToiletPaper.h"
#include "games/DriveTP1Game/TrailMesh.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/paths/PathCreator.h"
#include "platform/physics/Collider.h"

namespace {

using DriveTP1Game::DropItem;
using DriveTP1Game::Game;
using DriveTP1Game::PathFollow;
using DriveTP1Game::ToiletPaper;
using engine::GameObject;
using engine::Vector3;

class DriveTP1Test : public games_test::GamesTest {
 protected:
  Game* Begin(const std::string& level = "DriveTP1_1") {
    Game* g = LoadLevel<Game>(level);
    if (g) g->BeginGame(false);
    return g;
  }
  ToiletPaper* Roll() { return Brivolt::FindLiveObjectsOfType<ToiletPaper>().front(); }
  static float Lateral(Game* g) { return g->tfToiletPaper->localPosition().z; }
  static float Along(Game* g) { return -g->tfToiletPaper->localPosition().x; }
};

TEST_F(DriveTP1Test, NothingMovesBeforeTheFirstPressAndSteeringStopsAtTheEdges) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  g->OnDragTo(1.0f);
  g->OnDragTo(-2.0f);
  tw->StepSeconds(0.5);
  EXPECT_FLOAT_EQ(Lateral(g), 0);
  EXPECT_FLOAT_EQ(Along(g), 0);
  g->OnReset();
  EXPECT_TRUE(g->HasStart());
  EXPECT_FALSE(g->objTutorial->activeSelf());
  tw->StepSeconds(0.5);
  EXPECT_NEAR(Along(g), g->speed * 0.5f, 0.1f);
  g->OnDragTo(1.0f);  // the first drag takes its starting point
  EXPECT_NEAR(Lateral(g), 0, 1e-4f);
  g->OnDragTo(2.5f);
  EXPECT_NEAR(Lateral(g), 1.5f, 1e-4f);
  g->OnDragTo(9.0f);
  EXPECT_FLOAT_EQ(Lateral(g), Game::STEER_LIMIT);
  g->OnReset();  // a release forgets the last point: the next drag starts afresh
  g->OnDragTo(-20.0f);
  EXPECT_FLOAT_EQ(Lateral(g), Game::STEER_LIMIT);
  g->OnDragTo(-30.0f);
  EXPECT_FLOAT_EQ(Lateral(g), -Game::STEER_LIMIT);
  // The roll leans into the steering (a step to the left turns it fully) and eases back to straight.
  tw->Step();
  EXPECT_FLOAT_EQ(g->rotatePos, 0.0f);
  g->OnReset();
  tw->StepSeconds(1.0);
  EXPECT_NEAR(g->rotatePos, 0.5f, 0.01f);
  EXPECT_NEAR(std::fmod(g->tfToiletPaper->localEulerAngles().y + 180.0f, 360.0f), 180.0f, 0.3f);
}

TEST_F(DriveTP1Test, AHopInProgressIgnoresAnotherRampAndSolidObstaclesLose) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  g->OnReset();
  ToiletPaper* roll = Roll();
  GameObject* ramp = GameObject::Create("JumpRamp");
  roll->OnContact(ramp, false);
  EXPECT_TRUE(roll->IsJump());
  tw->StepSeconds(0.3);
  roll->OnContact(ramp, false);  // still hopping: no second hop
  tw->StepSeconds(0.25);
  EXPECT_TRUE(roll->IsJump());
  tw->StepSeconds(0.1);
  EXPECT_FALSE(roll->IsJump()) << "one hop of 0.6 s, not stretched by the second ramp";
  EXPECT_NEAR(roll->objDisplay->localPosition().y, 0, 1e-3f);
  roll->OnContact(GameObject::Find("Finish"), true);  // a trigger zone is no contact
  EXPECT_FALSE(g->GetWillWin());
  roll->OnContact(GameObject::Create("Box"), false);
  tw->Step();
  EXPECT_TRUE(g->HasLost());
}

TEST_F(DriveTP1Test, AnObstacleActionRunsOnceEvenWhenTheZoneIsEnteredAgain) {
  Game* g = Begin("DriveTP1_2");
  ASSERT_NE(g, nullptr);
  DropItem* drop = Brivolt::FindLiveObjectsOfType<DropItem>().front();
  EXPECT_NEAR(drop->transform->localPosition().y, drop->startY + DropItem::LIFT, 1e-4f) << "waits above its place";
  drop->OnActive();
  tw->StepSeconds(0.4);
  EXPECT_NEAR(drop->transform->localPosition().y, drop->startY, 1e-4f);
  Vector3 p = drop->transform->localPosition();
  drop->transform->SetLocalPosition({p.x, 9, p.z});
  drop->OnActive();
  tw->StepSeconds(0.4);
  EXPECT_FLOAT_EQ(drop->transform->localPosition().y, 9) << "a second entry does nothing";
}

TEST_F(DriveTP1Test, TheWinPullsTheCameraBackOpensTheDoorAndIsFinal) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  g->OnReset();
  tw->Step();
  const float rigZ = g->objFollow->transform->localPosition().z;
  g->OnWillWin(true);
  g->OnWillWin(false);  // the first end stands
  g->OnDragTo(3.0f);
  g->OnDragTo(-3.0f);
  EXPECT_FLOAT_EQ(Lateral(g), 0) << "no steering after the end";
  tw->StepSeconds(0.6);
  EXPECT_FALSE(g->HasEnd());
  tw->StepSeconds(0.15);
  EXPECT_TRUE(g->HasWon());
  EXPECT_NEAR(g->objDoor->localEulerAngles().y, 0, 0.5f);
  tw->StepSeconds(0.5);
  EXPECT_NEAR(g->objFollow->transform->localPosition().z, rigZ - Game::RIG_BACK, 0.05f);
  EXPECT_NEAR(g->objFollow->transform->localPosition().y, Game::RIG_HEIGHT, 0.05f);
  EXPECT_FALSE(g->objFollow->enabled());
}

TEST_F(DriveTP1Test, TheRollRollsIntoTheFinishAndOnlyThePrimaryPointerSteers) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  tw->PointerDown({360, 500}, 1);
  tw->Step();
  EXPECT_FALSE(g->HasStart());
  tw->PointerUp({360, 500}, 1);
  tw->PointerDown({360, 500});
  tw->Step(3);
  EXPECT_TRUE(g->HasStart());
  tw->PointerMove({300, 500}, 1);
  tw->Step(2);
  tw->PointerMove({200, 500}, 1);
  tw->Step(2);
  EXPECT_NEAR(Lateral(g), 0, 1e-4f);
  tw->PointerMove({330, 500});
  tw->Step(2);
  tw->PointerMove({300, 500});
  tw->Step(2);
  EXPECT_LT(Lateral(g), -0.3f) << "a drag to the left steers left";
  // The trail grows behind the roll from the start.
  auto* trail = Brivolt::FindLiveObjectsOfType<DriveTP1Game::TrailMesh>().front();
  EXPECT_GT(trail->trail().rows(), 2);
}

// On a curved track the roll's lane rides the path from the first press on, turned with it, and
// stops at its end; an edited path is picked up from the closest place; the follower's
// subscription goes with it.
TEST_F(DriveTP1Test, OnACurveTheLaneRidesThePathFromTheFirstPressAndStopsAtItsEnd) {
  Game* g = Begin("DriveTP1_4");
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(g->isCurve);
  PathFollow* follow = Brivolt::FindLiveObjectsOfType<PathFollow>().front();
  engine::paths::PathCreator* path = follow->pathCreator.Get();
  ASSERT_NE(path, nullptr);
  tw->StepSeconds(0.5);
  EXPECT_FLOAT_EQ(follow->distanceTravelled, 0) << "no move before the first press";
  g->OnReset();
  tw->StepSeconds(2.0);
  EXPECT_NEAR(follow->distanceTravelled, g->speed * 2.0f, 0.2f);
  EXPECT_FLOAT_EQ(Along(g), 0) << "the roll itself does not drive on a curve";
  const Vector3 on = path->path().GetPointAtDistance(follow->distanceTravelled);
  EXPECT_NEAR((follow->transform->position() - on).magnitude(), 0, 1e-3f);
  const Vector3 ahead = path->path().GetDirectionAtDistance(follow->distanceTravelled);
  EXPECT_GT(Vector3::Dot(follow->transform->forward(), ahead), 0.99f) << "turned with the path";

  // An edit: the whole path slides 3 units sideways; the follower picks up where it is closest.
  std::vector<Vector3> moved = path->bezierPath().points();
  for (Vector3& p : moved) p.x += 3;
  path->SetBezierPath(engine::paths::BezierPath(moved));
  EXPECT_NEAR(follow->distanceTravelled,
              path->path().GetClosestDistanceAlongPath(follow->transform->position()), 1e-4f);

  follow->distanceTravelled = path->path().length() - 0.05f;
  tw->StepSeconds(0.5);
  EXPECT_FLOAT_EQ(follow->distanceTravelled, path->path().length()) << "stops at the end";
  EXPECT_EQ(path->subscriberCount(), 2) << "the road and the follower";
  engine::Object::Destroy(follow->gameObject);
  tw->Step();
  EXPECT_EQ(path->subscriberCount(), 1) << "the follower's subscription went with it";
}

TEST_F(DriveTP1Test, ContentThatWouldStallTheLevelIsRejectedAtLoad) {
  struct Case {
    const char* json;
    const char* member;
  } cases[] = {
      {R"({"speed": -1})", "speed"},
      {R"({"length": 0})", "length"},
      {R"({"pieces": [{"kind": "box", "d": 100}]})", "pieces"},
      {R"({"pieces": [{"kind": "teleporter", "d": 10}]})", "pieces"},
      {R"({"curve": [[0, 0], [0, 10], [0, 20]]})", "curve"},
      {R"({"curve": [[0, 0], [0, 3], [0, 6], [0, 9]]})", "curve"},
  };
  for (const Case& c : cases) {
    games_test::LevelContent content("DriveTP1Bad", c.json);
    LooGames::LevelTunables::ClearRejections();
    DriveTP1Game::BuildLevel("DriveTP1Bad");
    const auto& rejected = LooGames::LevelTunables::Rejections();
    ASSERT_EQ(rejected.size(), 1u) << c.json;
    EXPECT_NE(rejected.front().find(std::string("DriveTP1Bad.json: ") + c.member + ":"), std::string::npos)
        << rejected.front();
  }
}

}  // namespace
