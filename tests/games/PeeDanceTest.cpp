// The dance timing controller: the tolerance's edge, a tap being handled, the multi-stage mode's
// start and its stage changes, and stage lists rejected at load.
#include "ChannelCounter.h"
#include "GamesFixture.h"
#include "games/PeeDanceGame/Game.h"
#include "games/PeeDanceGame/Levels.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"

namespace {

using PeeDanceGame::Game;
using PeeDanceGame::LevelData;

// The tests load a real level, freeze the dancer at a chosen point of his animation and ask the
// controller whether a tap there counts. Others feed scores in directly to follow the stage
// changes, or read stage lists from JSON without a level. Scores are checked both in the game and
// through a counting channel put in its place. Frames last 0.01 s, so a step slightly longer than
// a wait ends just after it.
class PeeDanceTest : public games_test::GamesTest {
 protected:
  Game* Load(const char* scene) {
    tw->SetFrameSeconds(0.01);
    Game* g = LoadLevel<Game>(scene);
    // A failed load is passed on as null, so that the caller's own assertion reports it.
    if (g) g->ScoreEvent = score.channel;
    return g;
  }
  // Bob held at a normalised time of his current dance.
  void HoldBob(Game* g, float t) {
    // Restarting the current state at t and then stopping it keeps the pose from drifting, even if
    // frames are stepped before the tap.
    g->_bobAnimator->Play(g->_bobAnimator->GetCurrentStateName(), 0, t);
    g->_bobAnimator->SetSpeed(0);
  }
  games_test::ScoreCounter score;
};

TEST_F(PeeDanceTest, ATapExactlyTheToleranceAwayMissesAndJustInsideHits) {
  Game* g = Load("PeeDance_1");
  ASSERT_NE(g, nullptr);
  g->BeginGame(false);
  const float target = g->TargetPose();
  ASSERT_EQ(g->detalMove, 0.15f);
  // 0.15 has no exact float; the edge itself is checked with a tolerance that has one.
  const struct {
    float tolerance, offset;
    bool hit;
  } cases[] = {{0.15f, 0.0f, true},    {0.15f, 0.149f, true},  {0.15f, -0.149f, true}, {0.15f, 0.151f, false},
               {0.15f, -0.151f, false}, {0.125f, 0.125f, false}, {0.125f, -0.125f, false}};
  for (const auto& c : cases) {
    const float t = target + c.offset;
    // The target comes from the level, so an offset may leave the cycle: a target of 0.1 with
    // -0.149 gives -0.049. Such a case is skipped, as it would test wrapping rather than the
    // tolerance.
    if (t <= 0 || t > 1) continue;
    g->detalMove = c.tolerance;
    HoldBob(g, t);
    EXPECT_EQ(g->IsCorrectBeat(), c.hit) << c.tolerance << " " << c.offset;
  }
  g->detalMove = 0.15f;
  HoldBob(g, target + 2.0f);  // whole cycles on: the same pose
  EXPECT_TRUE(g->IsCorrectBeat());
}

TEST_F(PeeDanceTest, ATapBeingHandledIgnoresTheNextAndAMissCostsNothing) {
  Game* g = Load("PeeDance_1");
  ASSERT_NE(g, nullptr);
  g->BeginGame(false);
  HoldBob(g, g->TargetPose());
  g->OnClickMe();
  EXPECT_EQ(g->GetScore(), 1);
  EXPECT_FLOAT_EQ(g->_bobAnimator->speed(), 0.0f);
  HoldBob(g, g->TargetPose());
  g->OnClickMe();  // within the 0.2 + 0.3 s of the first
  EXPECT_EQ(g->GetScore(), 1);
  // The 0.5 s of handling plus two frames; after it taps count again and the dance is back at its
  // own speed.
  tw->StepSeconds(0.52);
  EXPECT_FALSE(g->isClick);
  EXPECT_FLOAT_EQ(g->_bobAnimator->speed(), g->bobAnimationSpped);
  // Moves 0.4 towards the roomier half, so the pose stays inside the cycle: a target of 0.7 gives
  // 0.3, one of 0.3 gives 0.7. Both are well outside the 0.15 tolerance.
  HoldBob(g, g->TargetPose() > 0.5f ? g->TargetPose() - 0.4f : g->TargetPose() + 0.4f);
  g->OnClickMe();
  EXPECT_EQ(g->GetScore(), 1);
  EXPECT_EQ(score.raised, 1);
  // A miss is over sooner than a hit, so 0.32 s is enough here.
  tw->StepSeconds(0.32);
  EXPECT_FALSE(g->isClick);
  EXPECT_FALSE(g->HasEnd());
}

TEST_F(PeeDanceTest, TheMultiStageModeStartsOnTheFirstStageAndMovesOnAfterTheFourthAndSeventhScore) {
  Game* g = Load("PeeDance_3");
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(g->isMoreAnimation);
  ASSERT_EQ(g->listLevels.size(), 3u);
  ASSERT_TRUE(g->_levelData.listPosition.empty());  // the single stage is unused here
  // Nine leaves room for eight scores that change stages without ending the game; the ninth then
  // wins.
  g->CompleteScore = 9;
  g->BeginGame(false);
  EXPECT_EQ(g->_bobAnimator->GetCurrentStateName(), g->listLevels[0].animationName);
  EXPECT_NEAR(g->_bobAnimator->GetCurrentNormalizedTime(), g->listLevels[0].listPosition[0], 1e-5f);
  std::vector<int> stages;
  for (int i = 0; i < 8; ++i) {
    g->OnScore();
    stages.push_back(g->currentLevel);
  }
  // Entry i is the stage after score i + 1, so the changes show at the fourth and seventh entries.
  EXPECT_EQ(stages, (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2}));
  EXPECT_EQ(g->_bobAnimator->GetCurrentStateName(), g->listLevels[2].animationName);
  g->OnScore();
  EXPECT_TRUE(g->willWin);
  EXPECT_EQ(g->currentLevel, 2);
  tw->StepSeconds(2.0);
  EXPECT_TRUE(g->HasWon());
}

TEST_F(PeeDanceTest, EveryNewTargetDiffersFromTheLast) {
  Game* g = Load("PeeDance_1");
  ASSERT_NE(g, nullptr);
  g->BeginGame(false);
  for (int i = 0; i < 20; ++i) {
    const int before = g->correctPos;
    // The draw may vary, so it is repeated; a repeat of the last target in any round fails.
    g->OnGenewPos();
    EXPECT_NE(g->correctPos, before);
  }
}

TEST_F(PeeDanceTest, StageListsThatWouldCrashOrRedrawForEverAreRejected) {
  const struct {
    const char* json;
    const char* member;
  } cases[] = {
      {R"({})", "stages"},
      {R"({"stages": []})", "stages"},
      {R"({"stages": [{"animation": "Dance1", "poses": [0.5]}]})", "stages[0]"},
      {R"({"stages": [{"animation": "Dance1", "poses": []}]})", "stages[0]"},
      {R"({"stages": [{"animation": "Tango", "poses": [0.2, 0.6]}]})", "stages[0]"},
      {R"({"stages": [{"animation": "Dance2", "speed": 0, "poses": [0.2, 0.6]}]})", "stages[0]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // The rejections are shared by all readers, so they are emptied before each case for the count
    // of one to hold, and again after the loop for later tests.
    LooGames::LevelTunables::ClearRejections();
    const std::vector<LevelData> stages = PeeDanceGame::ReadStages(LooGames::LevelTunables(nlohmann::json::parse(c.json)));
    ASSERT_EQ(LooGames::LevelTunables::Rejections().size(), 1u);
    // The colons on both sides make the match exact: a line about "stages[0]" does not pass for
    // "stages".
    EXPECT_NE(LooGames::LevelTunables::Rejections().front().find(std::string(": ") + c.member + ": "), std::string::npos)
        << LooGames::LevelTunables::Rejections().front();
    ASSERT_FALSE(stages.empty());
    for (const LevelData& s : stages) {
      // With a single pose there is no different one to change to, so even the fallback must offer
      // two.
      EXPECT_GE(s.listPosition.size(), 2u);
      EXPECT_TRUE(PeeDanceGame::IsDance(s.animationName));
      EXPECT_GT(s.speed, 0.0f);
    }
  }
  LooGames::LevelTunables::ClearRejections();
}

}  // namespace
