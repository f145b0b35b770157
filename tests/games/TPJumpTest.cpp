// The jumping toilet paper: taps (first starts, then hops, none during a hop, one in the landing's
// last tenth), the shrinking visual's floor, the knocks of walls and other obstacles, the win's
// one-second roll-on that no obstacle can spoil, the endless variant's respawn (where the roll
// fell, contacts and trail sampling started afresh), the level's own gravity, the primary pointer.
#include "GamesFixture.h"
#include "LevelContent.h"
#include "games/TPJumpGame/EndLess.h"
#include "games/TPJumpGame/Game.h"
#include "games/TPJumpGame/Levels.h"
#include "games/TPJumpGame/ToiletPaperItem.h"
#include "games/TPJumpGame/TrailMesh.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using TPJumpGame::EndLess;
using TPJumpGame::Game;
using TPJumpGame::ToiletPaperItem;
using TPJumpGame::TrailMesh;

// Plays packaged levels frame by frame in a test world and checks the roll's hops, knocks,
// respawns and ending. Taps mostly go straight to the game, and contacts to the roll with an
// obstacle placed by hand, so a result depends on the chosen moment and not on the roll happening
// to reach something. Stepped time then lets hops, waits and removals finish before the game's
// state, the roll's body and the trail are read. Gravity is shared by the whole physics world, so
// each start sets a known value first.
class TPJumpTest : public games_test::GamesTest {
 protected:
  // Sets -9.81 before loading, so a level's own gravity shows up as a change and the value handed
  // back at the end is known. A level that fails to load gives null, which callers must check
  // before calling Roll(), as that takes the first live roll without looking for an empty list.
  Game* Begin(const std::string& level = "TPJump_1") {
    engine::Physics::SetGravity({0, -9.81f, 0});
    Game* g = LoadLevel<Game>(level);
    if (g) g->BeginGame(false);
    return g;
  }
  ToiletPaperItem* Roll() { return Brivolt::FindLiveObjectsOfType<ToiletPaperItem>().front(); }
  TrailMesh* Trail() { return Brivolt::FindLiveObjectsOfType<TrailMesh>().front(); }
  // A fresh obstacle just ahead of the roll, as the level builds them.
  GameObject* Obstacle(const std::string& name, float dz) {
    // The name and the side the obstacle lies on decide the reaction: a duck and a brick wall at
    // nearly the same distance give different results. The box is 1.2 high and sits 0.6 above the
    // roll's position, so its lower face is level with that position.
    GameObject* o = GameObject::Create(name);
    o->SetTag("Obstacle");
    o->transform->SetPosition(Roll()->transform->position() + Vector3(0, 0.6f, dz));
    o->AddComponent<engine::BoxCollider>()->SetSize({1, 1.2f, 0.6f});
    return o;
  }
  static float Y(Game* g) { return g->tfToiletPaper->localPosition().y; }
};

TEST_F(TPJumpTest, TheFirstTapStartsTheSecondHopsATapDuringAHopIsIgnoredUntilTheLandingsLastTenth) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  g->OnJump();
  EXPECT_TRUE(g->HasStart());
  EXPECT_FALSE(g->IsJump());
  EXPECT_FALSE(g->objTutorial->activeSelf());
  tw->Step();
  g->OnJump();
  EXPECT_TRUE(g->IsJump());
  tw->StepSeconds(0.5);
  EXPECT_NEAR(Y(g), Game::HOP_HEIGHT, 0.3f);
  g->OnJump();  // in the air: ignored
  // Brings the hop to 0.5 + 0.42 = 0.92 s. It stops counting at 0.9 s, the 0.5 s rise plus 0.4 s
  // of the landing, while touchdown is at 1.0 s. Had the tap in the air restarted the hop, it
  // would be 0.42 s old here and still running.
  tw->StepSeconds(0.42);
  EXPECT_FALSE(g->IsJump()) << "the hop ends 0.4 s into the 0.5 s landing";
  EXPECT_GT(Y(g), 0.0f);
  g->OnJump();
  EXPECT_TRUE(g->IsJump()) << "a tap just before touching down hops again";
  tw->StepSeconds(0.3);
  EXPECT_GT(Y(g), 4.0f);
}

TEST_F(TPJumpTest, TheVisualShrinksWhileRollingButNeverBelowAFifth) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  // At half a unit per second the height is 1 - 0.5 = 0.5 after one second. After four seconds it
  // would be -1 without the floor. Only y and z shrink; x, the roll's width, stays 1.
  g->scaleSpeed = 0.5f;
  g->OnJump();
  tw->StepSeconds(1.0);
  EXPECT_NEAR(g->tfScaleTP->localScale().y, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(g->tfScaleTP->localScale().x, 1);
  tw->StepSeconds(3.0);
  EXPECT_FLOAT_EQ(g->tfScaleTP->localScale().y, Game::MIN_SCALE);
  EXPECT_FLOAT_EQ(g->tfScaleTP->localScale().z, Game::MIN_SCALE);
}

TEST_F(TPJumpTest, AnObstacleKnocksTheRollBackAndLosesAWallHeadOnIsPushedGentlyAndRemoved) {
  struct Case {
    const char* name;
    float dz;
    bool removed;
    // Exclusive bounds on the forward speed after the knock; -99 leaves the lower side practically
    // open.
    float minVz, maxVz;
  } cases[] = {
      {"Duck", 0.4f, false, -99, -0.5f},    // knocked back and up
      {"BrickWall", 0.3f, true, 0.1f, 2},  // head on: a gentle push on, the wall gone
      {"BrickWall", -0.9f, true, -99, -0.5f},  // a wall behind pushes back
  };
  for (const Case& c : cases) {
    Game* g = Begin();
    ASSERT_NE(g, nullptr);
    g->OnJump();
    ToiletPaperItem* roll = Roll();
    // Held as a Ref because the wall is destroyed during the steps below: the Ref then reads as
    // null, where a plain pointer would dangle.
    engine::Ref<GameObject> o = Obstacle(c.name, c.dz);
    roll->OnContact(o.Get());
    EXPECT_TRUE(roll->isActive) << c.name;
    tw->Step(2);
    EXPECT_TRUE(g->HasLost()) << c.name;
    EXPECT_EQ(o.Get() == nullptr, c.removed) << c.name;
    auto* body = roll->GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_GT(body->velocity().z, c.minVz) << c.name;
    EXPECT_LT(body->velocity().z, c.maxVz) << c.name;
    EXPECT_FALSE(roll->contact->isTrigger()) << "the knocked roll is solid";
  }
}

TEST_F(TPJumpTest, AnObstacleDuringTheWinsOneSecondRollOnChangesNothing) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -10) << "the level's gravity from its creation";
  g->OnJump();
  ToiletPaperItem* roll = Roll();
  GameObject* goal = GameObject::Find("Goal");
  ASSERT_NE(goal, nullptr);
  roll->OnContact(goal);
  EXPECT_TRUE(g->WillShowWin());
  tw->StepSeconds(0.5);
  roll->OnContact(Obstacle("Duck", 0.3f));
  // An obstacle that counts sets isActive and makes the body non-kinematic, as the knock test
  // shows. Both keeping their old values means the roll-on still steers the roll.
  EXPECT_FALSE(roll->isActive);
  EXPECT_TRUE(roll->GetComponent<engine::Rigidbody>()->isKinematic());
  g->OnJump();
  EXPECT_FALSE(g->IsJump()) << "no hop after the goal";
  // Ends at 0.95 s after the goal, just short of the one-second roll-on; the next 0.1 s carries
  // the time to 1.05 s and past it.
  tw->StepSeconds(0.45);
  EXPECT_FALSE(g->HasEnd());
  tw->StepSeconds(0.1);
  EXPECT_TRUE(g->HasWon());
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -9.81f) << "given back before the win";
  EXPECT_FALSE(roll->IsRolling());
}

TEST_F(TPJumpTest, AfterALossTapsAndTheGoalDoNothingAndTheEndGivesTheGravityBack) {
  Game* g = Begin("TPJump_2");
  ASSERT_NE(g, nullptr);
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -12);
  g->OnJump();
  Roll()->OnContact(Obstacle("Plunger", 0.4f));
  tw->Step();
  g->OnJump();
  EXPECT_FALSE(g->IsJump());
  Roll()->OnContact(GameObject::Find("Goal"));
  // Longer than the one-second roll-on, so a goal that still counted after the loss would have
  // become a win by now.
  tw->StepSeconds(1.5);
  EXPECT_TRUE(g->HasLost());
  g->EndGame(false);
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -9.81f);
}

TEST_F(TPJumpTest, TheEndlessRollComesBackFiveUnitsBehindWhereItFellAndPlaysOnAfresh) {
  auto* g = dynamic_cast<EndLess*>(Begin("TPJump_3"));
  ASSERT_NE(g, nullptr);
  g->OnJump();
  tw->StepSeconds(1.0);  // before the first obstacle
  const float fellAt = g->tfToiletPaper->localPosition().z;
  // The fall must lie beyond five units, so that the respawn spot, STEP_BACK behind it, is still
  // at a positive z.
  ASSERT_GT(fellAt, 5.0f);
  ToiletPaperItem* roll = Roll();
  roll->OnContact(Obstacle("Duck", 0.4f));
  EXPECT_TRUE(log.Contains("loswing now"));
  // The respawn runs in stages: FALL_WAIT and SETTLE_WAIT pass before the roll is put back, then
  // BACK_WAIT before it rolls again. Stopping between the last two catches it standing at its new
  // place, upright, full size and with a trail of one row.
  tw->StepSeconds(EndLess::FALL_WAIT + EndLess::SETTLE_WAIT + 0.05);
  EXPECT_NEAR(g->tfToiletPaper->localPosition().z, fellAt - EndLess::STEP_BACK, 0.05f);
  EXPECT_FLOAT_EQ(g->tfToiletPaper->localPosition().y, 0);
  EXPECT_FLOAT_EQ(g->tfScaleTP->localScale().y, 1);
  EXPECT_FALSE(roll->isActive) << "contacts count again";
  EXPECT_TRUE(roll->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_EQ(Trail()->trail().rows(), 1) << "the trail starts afresh at the roll";
  tw->StepSeconds(EndLess::BACK_WAIT);
  EXPECT_FALSE(g->HasEnd());
  EXPECT_TRUE(roll->IsRolling());
  tw->StepSeconds(0.5);
  EXPECT_GT(Trail()->trail().rows(), 5) << "sampling goes on after the respawn";
  EXPECT_GT(g->tfToiletPaper->localPosition().z, fellAt - EndLess::STEP_BACK + 1) << "rolling on";
  EXPECT_EQ(g->Falls(), 1);
  // Only a cleared isActive lets this contact count, so a second fall proves that the respawn
  // reset the roll's contact state.
  roll->OnContact(Obstacle("Soap", 0.4f));
  EXPECT_TRUE(roll->isActive);
  EXPECT_EQ(g->Falls(), 2) << "a second fall is seen";
  tw->StepSeconds(EndLess::FALL_WAIT + EndLess::SETTLE_WAIT + EndLess::BACK_WAIT + 0.1);
  roll->OnContact(GameObject::Find("Goal"));
  tw->StepSeconds(1.1);
  EXPECT_TRUE(g->HasWon()) << "the goal counts after a respawn";
}

TEST_F(TPJumpTest, OnlyThePrimaryPointerJumps) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  // Pointer 1 is a second finger; the same tap at the same place with pointer 0 then starts the
  // game, so the position is not what held it back.
  tw->Tap({360, 500}, 1);
  tw->Step();
  EXPECT_FALSE(g->HasStart());
  tw->Tap({360, 500}, 0);
  tw->Step();
  EXPECT_TRUE(g->HasStart());
}

TEST_F(TPJumpTest, ContentThatWouldStallTheLevelIsRejectedAtLoad) {
  struct Case {
    const char* json;
    const char* member;
  } cases[] = {
      {R"({"goalZ": 0})", "goalZ"},
      {R"({"speed": 0})", "speed"},
      {R"({"gravity": 2})", "gravity"},
      {R"({"obstacles": [{"z": 12, "kind": "shark"}]})", "obstacles"},
      {R"({"goalZ": 20, "obstacles": [{"z": 30, "kind": "duck"}]})", "obstacles"},
  };
  for (const Case& c : cases) {
    games_test::LevelContent content("TPJumpBad", c.json);
    // Rejections gather in one static list. Without clearing it, the count of exactly one below
    // would include those of earlier cases.
    LooGames::LevelTunables::ClearRejections();
    TPJumpGame::BuildLevel("TPJumpBad");
    const auto& rejected = LooGames::LevelTunables::Rejections();
    // Exactly one rejection also shows that a bad member does not cause complaints about the
    // others, which these files leave out.
    ASSERT_EQ(rejected.size(), 1u) << c.json;
    EXPECT_NE(rejected.front().find(std::string("TPJumpBad.json: ") + c.member + ":"), std::string::npos)
        << rejected.front();
  }
}

}  // namespace
