// The poop snowball: a hold grows the ball by rollSpeed a second and a release shoots it only
// past 1.5; a held ball counts no contact (walked into a wall it neither blows the wall nor goes)
// and one destroyed while held is replaced, while a shot spawns exactly one next ball; a wall
// scores once; blown bricks never trip the walker; presses after the end do nothing.
#include "ChannelCounter.h"
#include "GamesFixture.h"
#include "LevelContent.h"
#include "games/PoopPushGame/BrickItem.h"
#include "games/PoopPushGame/Game.h"
#include "games/PoopPushGame/Levels.h"
#include "games/PoopPushGame/ScaleItem.h"
#include "games/PoopPushGame/WallItem.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TagsAndLayers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

using PoopPushGame::BrickItem;
using PoopPushGame::Game;
using PoopPushGame::ScaleItem;
using PoopPushGame::WallItem;

// The tests walk a real level with a held ball, release it at chosen sizes and watch what happens
// to the wall, the ball and the walker. Input mostly goes through the simulated pointer, so a
// press or release needs a frame to arrive; a few tests call the game or a wall directly to reach
// a state without walking there. Endings come in two steps, first decided and then declared about
// a second later, which is why many checks step time before asking for a win or a loss. The last
// test builds levels from faulty content.
class PoopPushTest : public games_test::GamesTest {
 protected:
  Game* Begin(const std::string& level = "Snowball_1") {
    // Gravity belongs to the whole physics world, so each start sets it instead of relying on what
    // an earlier test left.
    engine::Physics::SetGravity({0, -9.81f, 0});
    Game* g = LoadLevel<Game>(level);
    if (g) {
      g->BeginGame(false);
      g->ScoreEvent = score.channel;
    }
    return g;
  }
  void Press() { tw->PointerDown({360, 600}); }
  void Release() { tw->PointerUp({360, 600}); }
  // Holds for the given seconds and lets go (the release lands in the next frame).
  void Hold(double seconds) {
    Press();
    tw->StepSeconds(seconds);
    Release();
    tw->Step();
  }
  std::vector<WallItem*> Walls(Game* g) {
    std::vector<WallItem*> out;
    // The list mixes item types; the cast drops what is not a wall, and a reference whose object
    // is gone as well. Sorting by z puts the wall the walker meets first at the front.
    for (auto& ref : g->gameItems)
      if (auto* w = dynamic_cast<WallItem*>(ref.Get())) out.push_back(w);
    std::sort(out.begin(), out.end(),
              [](WallItem* a, WallItem* b) { return a->transform->position().z < b->transform->position().z; });
    return out;
  }
  static int LiveBalls() { return static_cast<int>(Brivolt::FindLiveObjectsOfType<ScaleItem>().size()); }
  static float WalkerZ(Game* g) { return g->tfMoving->position().z; }

  games_test::ScoreCounter score;
};

TEST_F(PoopPushTest, AQuickTapKeepsTheBallASecondOfHoldShootsIt) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  ScaleItem* first = g->currentRoll.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(first->transform->localScale().x, 1);
  const float startZ = WalkerZ(g);
  Hold(0.5);
  EXPECT_EQ(g->currentRoll.Get(), first) << "a ball of 1.25 stays and keeps growing";
  EXPECT_FALSE(first->IsShot());
  EXPECT_NEAR(first->transform->localScale().x, 1.25f, 0.02f);
  // The walker keeps moving during a hold, so half a second covers half its speed.
  EXPECT_NEAR(WalkerZ(g) - startZ, 0.5f * g->speed, 0.03f);
  Hold(0.6);
  ASSERT_TRUE(first->IsShot()) << "1.25 + 0.6 s at 0.5 a second is past 1.5";
  EXPECT_NE(g->currentRoll.Get(), first);
  EXPECT_EQ(g->BallsSpawned(), 2);
  // The replacement starts again at size 1; growth is not carried over from the shot.
  EXPECT_FLOAT_EQ(g->currentRoll->transform->localScale().x, 1);
  tw->StepSeconds(0.3);
  EXPECT_GT(first->transform->position().z, g->currentRoll->transform->position().z + 0.3f) << "the shot rolls ahead";
}

// Walking a held ball into the first wall: the wall stands, the same ball is still held, and the
// walker reaching the bricks loses.
TEST_F(PoopPushTest, AHeldBallWalkedIntoAWallNeitherBlowsItNorGoes) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  ScaleItem* held = g->currentRoll.Get();
  WallItem* wall = Walls(g).front();
  Press();
  // Despite its name, this flag tells only that the end is decided. Here it is raised by the
  // walker hitting bricks, and a loss follows.
  ASSERT_TRUE(tw->StepUntil([&] { return g->IsWillWin(); }, 600)) << "the walker never met the wall";
  EXPECT_FALSE(wall->IsCollapsed());
  EXPECT_EQ(g->GetScore(), 0);
  EXPECT_EQ(g->currentRoll.Get(), held);
  EXPECT_FALSE(held->IsDying());
  // The ball's front is its centre plus its radius times its scale. Being past the wall's z proves
  // that the two really met, so the untouched wall is not just a near miss.
  EXPECT_GT(held->transform->position().z + held->radius * held->transform->localScale().x,
            wall->transform->position().z)
      << "the held ball was pushed right into the bricks";
  Release();
  tw->StepSeconds(1.1);
  EXPECT_TRUE(g->HasLost());
  // A contact reported on a held ball counts for nothing either.
  Game* again = Begin();
  ScaleItem* ball = again->currentRoll.Get();
  WallItem* first = Walls(again).front();
  // Reports the contact by hand with a real brick, so the result does not depend on physics
  // finding it. The wait after it leaves time for any delayed effect.
  ball->OnContact(first->brickItems.front()->gameObject, "Brick0_0");
  tw->StepSeconds(1.2);
  EXPECT_FALSE(first->IsCollapsed());
  EXPECT_EQ(again->currentRoll.Get(), ball);
}

TEST_F(PoopPushTest, AHeldBallDestroyedIsReplacedAndAShotSpawnsExactlyOne) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  engine::Object::Destroy(g->currentRoll->gameObject);
  // Gives the destruction and then the replacement time to happen.
  tw->Step(2);
  ASSERT_NE(g->currentRoll.Get(), nullptr) << "the walker is left without a ball";
  EXPECT_EQ(g->BallsSpawned(), 2);
  EXPECT_EQ(LiveBalls(), 1);
  // 1.1 s at 0.5 a second brings the ball from 1 to 1.55, just past the 1.5 a shot needs. Two
  // balls then live: the rolling one and the new one in hand.
  Hold(1.1);
  EXPECT_EQ(g->BallsSpawned(), 3) << "the shot spawns the next ball";
  EXPECT_EQ(LiveBalls(), 2);
  ASSERT_TRUE(tw->StepUntil([&] { return Walls(g).front()->IsCollapsed(); }, 300));
  tw->StepSeconds(1.2);
  EXPECT_EQ(LiveBalls(), 1) << "the spent ball is gone";
  EXPECT_EQ(g->BallsSpawned(), 3) << "and its going spawned nothing";
}

TEST_F(PoopPushTest, AShotBlowsTheWallApartAndScoresItOnce) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  WallItem* wall = Walls(g).front();
  Hold(1.1);
  ASSERT_TRUE(tw->StepUntil([&] { return wall->IsCollapsed(); }, 300));
  EXPECT_EQ(g->GetScore(), 1);
  EXPECT_EQ(score.raised, 1);
  const int free = engine::LayerMask::NameToLayer("Free");
  for (auto& brick : wall->brickItems) {
    // Each brick gets a body of its own only when the wall goes, and moves to the layer that the
    // walker's check leaves out.
    EXPECT_NE(brick->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(brick->gameObject->layer(), free);
  }
  // A second hit on a wall already down must change nothing, neither the score nor the event
  // count.
  wall->OnCollistion();
  tw->StepSeconds(0.5);
  EXPECT_EQ(g->GetScore(), 1) << "a wall hit twice scores once";
  EXPECT_EQ(score.raised, 1);
  EXPECT_FALSE(g->IsWillWin());
}

TEST_F(PoopPushTest, BlownBricksNeverTripTheWalkerStandingOnesDo) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  std::vector<WallItem*> walls = Walls(g);
  walls[0]->OnCollistion();
  tw->Step();
  const engine::Vector3 chest = g->tfMoving->position() + engine::Vector3(0, 0.9f, 0);
  auto* loose = walls[0]->brickItems.front()->GetComponent<engine::Rigidbody>();
  // A kinematic body is moved by neither gravity nor the blast, so the brick stays on the walker
  // for the whole wait.
  loose->SetKinematic(true);
  loose->SetPosition(chest);
  tw->StepSeconds(0.3);
  EXPECT_FALSE(g->IsWillWin()) << "a blown brick on the walker";
  // The same place with a standing wall is the counter-check: without it, the test would pass even
  // if the walker noticed nothing.
  walls[1]->transform->SetPosition(g->tfMoving->position());
  tw->StepSeconds(0.3);
  EXPECT_TRUE(g->IsWillWin()) << "a standing wall on the walker";
  tw->StepSeconds(1);
  EXPECT_TRUE(g->HasLost());
}

TEST_F(PoopPushTest, ADuckFliesAtTheScreenAndCracksIt) {
  Game* g = Begin("Snowball_2");
  ASSERT_NE(g, nullptr);
  WallItem* withDuck = nullptr;
  for (WallItem* w : Walls(g))
    if (w->objDuck.Get()) withDuck = w;
  ASSERT_NE(withDuck, nullptr);
  withDuck->OnCollistion();
  // Checked twice, at 0.2 s while the duck is still attached to the crack and on its way, and at
  // 0.5 s when it has been let go.
  tw->StepSeconds(0.2);
  EXPECT_EQ(withDuck->objDuck->transform->parent(), g->_animCrack->transform);
  EXPECT_TRUE(withDuck->_ridDuck->isKinematic()) << "held on its flight";
  tw->StepSeconds(0.3);
  EXPECT_FALSE(withDuck->_ridDuck->isKinematic()) << "falls once it hit";
  EXPECT_TRUE(g->_animCrack->IsInState("Active"));
}

TEST_F(PoopPushTest, PressesAfterTheEndAreIgnored) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  // Reports the explosions directly, which decides the win without the walker having to reach a
  // wall.
  for (int i = 0; i < g->CompleteScore; ++i) g->OnExplode();
  ASSERT_TRUE(g->IsWillWin());
  const float z = WalkerZ(g);
  Press();
  tw->StepSeconds(0.5);
  EXPECT_FALSE(g->isHold);
  EXPECT_FLOAT_EQ(WalkerZ(g), z);
  // The first ending decided is the one that counts, so this call must not replace the win. The
  // second half checks the reverse order.
  g->LoseGame();
  tw->StepSeconds(0.6);
  EXPECT_TRUE(g->HasWon()) << "the win under way stands";

  Game* lost = Begin();
  lost->LoseGame();
  lost->OnTouchDown();
  EXPECT_FALSE(lost->isHold);
  for (int i = 0; i < lost->CompleteScore; ++i) lost->OnExplode();
  tw->StepSeconds(1.1);
  EXPECT_TRUE(lost->HasLost()) << "walls after the loss win nothing";
}

// Content that would crash or soft-lock the level is refused with one line naming the member,
// and the level still builds with the fallback: a ball and at least one wall to win by.
TEST_F(PoopPushTest, ContentThatWouldStallTheLevelIsRejectedAtLoad) {
  // Each row expects exactly one line. The fourth has unusable rows and duck values inside a wall,
  // yet the line must name speed, so those two add none of their own. With completeScore 2 and a
  // single wall, the goal could never be reached.
  struct Case {
    const char* json;
    const char* member;
  } cases[] = {
      {R"({"walls": []})", "walls"},
      {R"({"walls": [{"z": 6, "rows": 0}]})", "walls"},
      {R"({"walls": [{"z": "far"}]})", "walls"},
      {R"({"walls": [{"z": 6, "rows": "five", "duck": 1}], "speed": 0})", "speed"},
      {R"({"walls": [{"z": 6}, {"z": 7}]})", "walls"},
      {R"({"walls": [{"z": 6}], "completeScore": 2})", "completeScore"},
      {R"({"walls": [{"z": 6}], "speed": 0})", "speed"},
      {R"({"walls": [{"z": 6}], "rollSpeed": -1})", "rollSpeed"},
      {R"({"walls": [{"z": 6}], "bricks": []})", "bricks"},
      {R"({"walls": [{"z": 6}], "laneWidth": 0.5})", "laneWidth"},
      {R"({"walls": [{"z": 6}], "brickMass": 0})", "brickMass"},
  };
  for (const Case& c : cases) {
    games_test::LevelContent content("SnowballBad", c.json);
    LooGames::LevelTunables::ClearRejections();
    // The levels of earlier cases are still alive, so this case's walls are found by difference
    // and its game is taken from the end of the list.
    const size_t wallsBefore = Brivolt::FindLiveObjectsOfType<WallItem>().size();
    PoopPushGame::BuildLevel("SnowballBad");
    const auto& rejected = LooGames::LevelTunables::Rejections();
    ASSERT_EQ(rejected.size(), 1u) << c.json;
    EXPECT_NE(rejected.front().find(std::string("SnowballBad.json: ") + c.member + ":"), std::string::npos)
        << rejected.front();
    tw->Step();
    Game* g = Brivolt::FindLiveObjectsOfType<Game>().back();
    EXPECT_NE(g->currentRoll.Get(), nullptr) << c.json;
    const size_t walls = Brivolt::FindLiveObjectsOfType<WallItem>().size() - wallsBefore;
    EXPECT_GE(g->CompleteScore, 1) << c.json;
    // A goal above the number of walls could not be met, and one below 1 would leave nothing to
    // play for.
    EXPECT_LE(g->CompleteScore, static_cast<int>(walls)) << c.json;
  }
}

}  // namespace
