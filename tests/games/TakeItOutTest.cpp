// The plunger pull: the pull's gain and limits, pumps scored only by completed snap-backs, the
// win after the target, other fingers that neither start, end nor clear a pull, and content
// that could never be won rejected at load.
#include "GamesFixture.h"
#include "LevelContent.h"
#include "games/TakeItOutGame/Game.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"

namespace {

using engine::Vector3;
using TakeItOutGame::Game;

class TakeItOutTest : public games_test::GamesTest {
 protected:
  Game* Begin(int pumps = 3) {
    Game* g = LoadLevel<Game>("TakeItOut_1");
    if (!g) return nullptr;
    g->CompleteScore = pumps;
    g->minHeight = 4.0f;
    g->BeginGame(false);
    return g;
  }
  static engine::PointerEventData At(float y, int pointer = 0) {
    engine::PointerEventData d;
    d.pointerId = pointer;
    d.worldPosition = Vector3(0.5f, y, 3.0f);
    return d;
  }
  static void Press(Game* g, float y, int pointer = 0) {
    auto d = At(y, pointer);
    g->OnPointerDown(d);
  }
  static void Drag(Game* g, float y, int pointer = 0) {
    auto d = At(y, pointer);
    g->OnDrag(d);
  }
  static void Release(Game* g, float y, int pointer = 0) {
    auto d = At(y, pointer);
    g->OnPointerUp(d);
  }
  // A pull from the rest to `top` (world height of the plunger) and a release there.
  static void Pump(Game* g, float rise) {
    Press(g, 0);
    Drag(g, rise / Game::PULL_GAIN);
    Release(g, rise / Game::PULL_GAIN);
  }
};

TEST_F(TakeItOutTest, ThePlungerRisesTwiceThePointerWithinItsLimits) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  EXPECT_FLOAT_EQ(g->startY, Game::LOWEST);
  Press(g, 0);
  Drag(g, 1);
  EXPECT_FLOAT_EQ(g->PlungerHeight(), Game::LOWEST + 2);
  Drag(g, 20);
  EXPECT_FLOAT_EQ(g->PlungerHeight(), Game::HIGHEST);
  Drag(g, -30);
  EXPECT_FLOAT_EQ(g->PlungerHeight(), Game::LOWEST);
}

TEST_F(TakeItOutTest, OnlyCompletedSnapBacksScore) {
  Game* g = Begin(5);
  ASSERT_NE(g, nullptr);
  // Above the threshold and back below it before the release: still a pump, once snapped back.
  Press(g, 0);
  Drag(g, 3);
  Drag(g, 1);
  EXPECT_LT(g->PlungerHeight(), g->minHeight);
  Release(g, 1);
  EXPECT_EQ(g->GetScore(), 0);
  tw->StepSeconds(Game::SNAP_SECONDS + 0.05);
  EXPECT_EQ(g->GetScore(), 1);
  EXPECT_FLOAT_EQ(g->PlungerHeight(), g->startY);

  // A release below the threshold leaves the plunger where it is and scores nothing.
  Press(g, 0);
  Drag(g, 1);
  const float low = g->PlungerHeight();
  Release(g, 1);
  tw->StepSeconds(0.5);
  EXPECT_FLOAT_EQ(g->PlungerHeight(), low);
  EXPECT_EQ(g->GetScore(), 1);

  // Two quick pulls: the second release cancels the first snap-back, so one pump only.
  Pump(g, 7);
  tw->Step();
  Pump(g, 7);
  tw->StepSeconds(Game::SNAP_SECONDS + 0.05);
  EXPECT_EQ(g->GetScore(), 2);
}

TEST_F(TakeItOutTest, TheTargetStartsTheWinAndLaterPumpsAreIgnored) {
  Game* g = Begin(1);
  ASSERT_NE(g, nullptr);
  Pump(g, 7);
  tw->StepSeconds(Game::SNAP_SECONDS + 0.05);
  EXPECT_EQ(g->GetScore(), 1);
  EXPECT_TRUE(g->willWin);
  EXPECT_FALSE(g->HasEnd());
  g->OnPump();
  Pump(g, 7);
  EXPECT_EQ(g->GetScore(), 1);
  tw->StepSeconds(2.6);
  EXPECT_TRUE(g->HasWon());
  EXPECT_EQ(g->GetScore(), 1);
}

TEST_F(TakeItOutTest, OnlyThePrimaryPointersPressAndReleaseCount) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  // A drag with no press before it has no start: it moves nothing.
  Drag(g, 2);
  EXPECT_FLOAT_EQ(g->PlungerHeight(), Game::LOWEST);

  // A second finger's release keeps the first finger's start point.
  Press(g, 1);
  Drag(g, 2);
  Release(g, 5, 1);
  Drag(g, 3);
  EXPECT_FLOAT_EQ(g->PlungerHeight(), Game::LOWEST + 4);

  // A second finger's press does not clear the pull above the threshold.
  Drag(g, 6);
  EXPECT_TRUE(g->isScore);
  Press(g, 0, 1);
  EXPECT_TRUE(g->isScore);
  Drag(g, 3);
  Release(g, 3);
  tw->StepSeconds(Game::SNAP_SECONDS + 0.05);
  EXPECT_EQ(g->GetScore(), 1);
}

TEST_F(TakeItOutTest, ContentThatCouldNeverBeWonIsRejected) {
  games_test::LevelContent content("TakeItOut_1", R"({"pumps": 0, "minHeight": 9})");
  LooGames::LevelTunables::ClearRejections();
  Game* g = LoadLevel<Game>("TakeItOut_1");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->CompleteScore, 3);
  EXPECT_FLOAT_EQ(g->minHeight, 4.0f);
  const auto& rejected = LooGames::LevelTunables::Rejections();
  ASSERT_EQ(rejected.size(), 2u);
  EXPECT_EQ(rejected[0].rfind("content/levels/TakeItOut_1.json: pumps:", 0), 0u) << rejected[0];
  EXPECT_EQ(rejected[1].rfind("content/levels/TakeItOut_1.json: minHeight:", 0), 0u) << rejected[1];
}

}  // namespace
