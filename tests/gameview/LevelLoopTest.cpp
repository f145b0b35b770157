// The level loop driven headless through the scripted level: start after SetReady, win → icon →
// result → next → interstitial → next level, loss → interstitial → replay, skip, end of the play
// order, rate prompt, update prompt.
#include "GameViewFixture.h"
#include "platform/physics/Physics.h"
#include "ui/views/prompts/RateView.h"
#include "ui/views/prompts/UpdateView.h"
#include "ui/views/result/ResultIcon.h"

namespace gameview_test {
namespace {

const std::vector<std::string> FOUR = {"Loop_1", "Loop_2", "Loop_3", "Loop_4"};

class LevelLoopTest : public GameViewTest {
 protected:
  void SetUp() override {
    GameViewTest::SetUp();
    for (const auto& name : FOUR) RegisterScriptedLevel(name);
  }
};

TEST_F(LevelLoopTest, FirstLevelLoadsBeforeSetReadyButStartsOnlyAfterIt) {
  StartApplication(FOUR);
  tw->Step(120);
  EXPECT_EQ(gv()->LoadingLevelName(), "Loop_1");
  EXPECT_EQ(gv()->GetState(), GameView::State::PREPARE);
  EXPECT_TRUE(ScriptedGame::Calls().empty());
  EXPECT_EQ(engine::SceneManager::sceneCount(), 2);  // activated, held before its start
  gv()->SetReady();
  ASSERT_TRUE(RunUntilLevelRuns("Loop_1", 10));
  ASSERT_EQ(ScriptedGame::Calls().size(), 1u);
  EXPECT_FALSE(ScriptedGame::Calls()[0].isRefresh);
  EXPECT_TRUE(HasEvent("level_attempts_1", "Loop_1"));
  EXPECT_TRUE(log.Contains("START: Loop_1"));
  EXPECT_TRUE(gv()->IsDialogShown());
  tw->StepSeconds(4.9);
  EXPECT_TRUE(gv()->IsDialogShown());
  tw->StepSeconds(0.2);
  EXPECT_FALSE(gv()->IsDialogShown());  // the intro dialog stays five seconds
}

TEST_F(LevelLoopTest, WinShowsIconThenResultThenNextGoesThroughTheInterstitialToTheNextLevel) {
  StartAndRun(FOUR);
  holdInterstitial = true;
  ScriptedGame::Running()->SetWin();
  tw->Step();
  EXPECT_EQ(gv()->GetState(), GameView::State::SHOW_ICON);
  EXPECT_EQ(gv()->GetGameResult(), GameView::GameResult::WIN);
  EXPECT_EQ(Result(), nullptr);
  ASSERT_TRUE(tw->StepUntil([&] { return Result() && ui->IsReady(); }, 600));
  EXPECT_EQ(gv()->GetState(), GameView::State::RESULT);
  EXPECT_TRUE(HasEvent("completed_level_1", "Loop_1"));
  EXPECT_TRUE(log.Contains("END: Loop_1"));
  ResultView* result = Result();
  EXPECT_EQ(result->EndContentID(), "END_LOOP_1");
  EXPECT_EQ(result->PerGood(), 52);  // next index 2 of 4: trunc(2 / 4 * 96) + 4
  EXPECT_GE(result->PhraseNumber(), 1);
  EXPECT_LE(result->PhraseNumber(), ResultView::MAX_PHRASE);
  EXPECT_EQ(app->GetLevelName(), "Loop_2");  // recorded; the next level loads behind the view
  EXPECT_EQ(app->savedLevelHashes.size(), 1u);
  tw->Step(5);
  EXPECT_TRUE(result->nextButton->gameObject->activeSelf());  // the next scene is held at 90 %
  EXPECT_EQ(interstitials, 0);

  result->OnNextClicked();
  result->OnNextClicked();  // a second press while the ad is up changes nothing
  EXPECT_EQ(interstitials, 1);
  tw->Step(30);
  EXPECT_EQ(gv()->LevelName(), "Loop_1");  // waiting for the interstitial to close
  CloseInterstitial();
  ASSERT_TRUE(RunUntilLevelRuns("Loop_2"));
  EXPECT_EQ(Result(), nullptr);
  EXPECT_EQ(CountCalls("Loop_1", "end"), 1);
  EXPECT_EQ(CountCalls("Loop_2", "begin"), 1);
  EXPECT_EQ(engine::SceneManager::sceneCount(), 2);  // the first scene and Loop_2
  EXPECT_EQ(engine::SceneManager::GetSceneAt(1).name(), "Loop_2");
  EXPECT_TRUE(HasEvent("level_attempts_2", "Loop_2"));
  EXPECT_TRUE(engine::Physics::autoSimulation());
}

// A level that sets the gravity at its creation is built while the old level still runs, and the
// old level's end gives back the gravity it found: the new level's own must still hold from its begin.
TEST_F(LevelLoopTest, AGravitySetAtCreationHoldsFromTheLevelsBeginAfterTheOldLevelEnds) {
  engine::Physics::SetGravity({0, -9.81f, 0});
  RegisterScriptedLevel("Heavy_1", {BaseGame::GAMEMODE::NORMAL, 0, true, -30});
  RegisterScriptedLevel("Heavy_2", {BaseGame::GAMEMODE::NORMAL, 0, true, -10});
  const std::vector<std::string> levels = {"Heavy_1", "Heavy_2"};
  StartAndRun(levels);
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -30);
  WinToResult();
  Result()->OnNextClicked();
  CloseInterstitial();
  ASSERT_TRUE(RunUntilLevelRuns("Heavy_2"));
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -10) << "the first level's end gave back the rest gravity";
  // A replay builds a fresh copy beside the lost one, which ends after it.
  ScriptedGame::Running()->SetLose();
  ASSERT_TRUE(tw->StepUntil([&] { return interstitials == 2; }, 600));
  CloseInterstitial();
  ASSERT_TRUE(tw->StepUntil([&] { return CountCalls("Heavy_2", "begin") == 2 && ui->IsReady(); }, 600));
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -10) << "the lost copy's end gave back the gravity it found";
}

TEST_F(LevelLoopTest, LossGoesThroughTheInterstitialAndReplaysTheSameLevelAsARefresh) {
  newBuild = true;  // the first start shows the update prompt; a replay must not check again
  StartAndRun(FOUR);
  ASSERT_TRUE(tw->StepUntil([&] { return ui->GetActiveView<UpdateView>(UILayer::FOREGROUND) != nullptr; }, 100));
  EXPECT_EQ(versionResets, 1);
  newBuild = true;
  holdInterstitial = true;
  ScriptedGame::Running()->SetLose();
  tw->Step();
  EXPECT_EQ(gv()->GetGameResult(), GameView::GameResult::LOSE);
  ASSERT_TRUE(tw->StepUntil([&] { return interstitials == 1; }, 600));
  EXPECT_EQ(Result(), nullptr);  // no result view on a loss
  CloseInterstitial();
  ASSERT_TRUE(tw->StepUntil([&] { return CountCalls("Loop_1", "begin") == 2 && ui->IsReady(); }, 600));
  const auto& calls = ScriptedGame::Calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].call, "end");
  EXPECT_EQ(calls[1].copy, 1);
  EXPECT_TRUE(calls[1].isRefresh);
  EXPECT_EQ(calls[2].copy, 2);  // a fresh copy of the scene starts
  EXPECT_TRUE(calls[2].isRefresh);
  EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
  tw->Step(10);
  EXPECT_EQ(versionResets, 1);  // no update check on a replay
  EXPECT_EQ(app->savedLevelHashes.size(), 0u);
}

TEST_F(LevelLoopTest, ALossInDebugModeStillAsksForAnInterstitialBeforeTheReplay) {
  StartAndRun(FOUR);
  app->EnableDebugMode();
  ScriptedGame::Running()->SetLose();
  ASSERT_TRUE(tw->StepUntil([&] { return CountCalls("Loop_1", "begin") == 2; }, 600));
  EXPECT_EQ(interstitials, 1);
  EXPECT_TRUE(ScriptedGame::Calls().back().isRefresh);
  EXPECT_TRUE(gv()->SkipButton->interactable());  // from the next start on, skipping needs no video
}

TEST_F(LevelLoopTest, SkipPlaysARewardedVideoAndOnlyAnEarnedRewardMovesOn) {
  StartAndRun(FOUR);
  EXPECT_FALSE(gv()->SkipButton->interactable());
  ASSERT_TRUE(rewardedLoaded);
  rewardedReady = true;
  rewardedLoaded();
  EXPECT_TRUE(gv()->SkipButton->interactable());
  gv()->NextLevel();
  ASSERT_EQ(rewardedShows, 1);
  pendingRewarded(false);  // closed without the reward
  tw->Step(30);
  EXPECT_EQ(gv()->LevelName(), "Loop_1");
  EXPECT_FALSE(gv()->IsLoadingLevel());
  gv()->NextLevel();
  pendingRewarded(true);
  ASSERT_TRUE(RunUntilLevelRuns("Loop_2"));
  EXPECT_EQ(Result(), nullptr);
  EXPECT_EQ(app->savedLevelHashes.size(), 1u);  // the skipped level counts as completed
  EXPECT_FALSE(HasEvent("completed_level_1", "Loop_1"));
  EXPECT_TRUE(HasEvent("level_attempts_2", "Loop_2"));
  EXPECT_EQ(interstitials, 0);
}

TEST_F(LevelLoopTest, CallsDuringALoadAreIgnored) {
  StartAndRun(FOUR);
  rewardedReady = true;
  gv()->NextLevel();
  pendingRewarded(true);
  ASSERT_TRUE(gv()->IsLoadingLevel());
  gv()->NextLevel();
  gv()->RefreshLevel();
  gv()->LoadLevel("Loop_4");
  EXPECT_EQ(rewardedShows, 1);
  ASSERT_TRUE(RunUntilLevelRuns("Loop_2"));
  tw->Step(10);
  EXPECT_EQ(gv()->LevelName(), "Loop_2");
  EXPECT_EQ(CountCalls("Loop_4", "begin"), 0);
}

struct EndCase {
  bool debug;
  const char* endContent;
  bool nextShown;
};

class EndOfPlayOrderTest : public LevelLoopTest, public testing::WithParamInterface<EndCase> {};

TEST_P(EndOfPlayOrderTest, LastLevelShowsComeBackTomorrowWithoutNextOutsideDebug) {
  const EndCase& c = GetParam();
  StartAndRun({"Loop_1", "Loop_2"});
  if (c.debug) app->EnableDebugMode();
  rewardedReady = true;
  gv()->NextLevel();  // skip to the last level
  if (!c.debug) pendingRewarded(true);
  EXPECT_EQ(rewardedShows, c.debug ? 0 : 1);  // the debug skip needs no video
  ASSERT_TRUE(RunUntilLevelRuns("Loop_2"));
  ASSERT_TRUE(app->IsAtEndLevel());
  WinToResult();
  EXPECT_EQ(Result()->EndContentID(), c.endContent);
  tw->Step(120);
  EXPECT_EQ(Result()->nextButton->gameObject->activeSelf(), c.nextShown);
  EXPECT_EQ(gv()->IsLoadingLevel(), c.nextShown);
  if (c.debug) {
    Result()->OnNextClicked();  // no interstitial in debug mode; the list restarts
    ASSERT_TRUE(RunUntilLevelRuns("Loop_1"));
    EXPECT_EQ(interstitials, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, EndOfPlayOrderTest,
                         testing::Values(EndCase{false, "UI_COMEBACKTOMOROW", false},
                                         EndCase{true, "END_LOOP_2", true}));

struct RateCase {
  const char* level;
  int reviewLevel;
  bool rate;
};

class RatePromptTest : public GameViewTest, public testing::WithParamInterface<RateCase> {};

TEST_P(RatePromptTest, RatePromptAfterTheReviewLevelOrANameWithReview) {
  const RateCase& c = GetParam();
  RegisterScriptedLevel(c.level);
  RegisterScriptedLevel("After_1");
  StartAndRun({c.level, "After_1"});
  app->reviewLevel = c.reviewLevel;
  WinToResult();
  EXPECT_EQ(ui->GetActiveView<RateView>(UILayer::OVERLAY) != nullptr, c.rate);
  EXPECT_EQ(nativeAdClears, c.rate ? 1 : 0);
  // The result view fills its promotion button; no native ad while the rate prompt is over it.
  ASSERT_FALSE(promoUpdates.empty());
  EXPECT_EQ(promoUpdates.back(), (std::pair<std::string, bool>{"CrossPromo", !c.rate}));
}

INSTANTIATE_TEST_SUITE_P(Levels, RatePromptTest,
                         testing::Values(RateCase{"Plain_1", 1, true}, RateCase{"Plain_1", 10, false},
                                         RateCase{"Toilet_ReViEw_3", 10, true}, RateCase{"review", 0, true}));

TEST_F(LevelLoopTest, LevelWithoutControllerCountsAsLostAndReplays) {
  RegisterScriptedLevel("Empty_1", {BaseGame::GAMEMODE::NORMAL, 0, false});
  StartApplication({"Empty_1", "Loop_2"});
  gv()->SetReady();
  ASSERT_TRUE(tw->StepUntil([&] { return interstitials >= 1; }, 600));
  EXPECT_EQ(gv()->GetGameResult(), GameView::GameResult::LOSE);
  ASSERT_TRUE(tw->StepUntil([&] { return interstitials >= 2; }, 600));  // each replay loses again
  EXPECT_LE(engine::SceneManager::sceneCount(), 3);                     // old copies are unloaded all the same
}

TEST_F(LevelLoopTest, ScoreAndProgressFollowTheGameMode) {
  RegisterScriptedLevel("Progress_1", {BaseGame::GAMEMODE::PROGRESS, 10, true});
  RegisterScriptedLevel("Score_1", {BaseGame::GAMEMODE::SCORE, 10, true});
  StartAndRun({"Progress_1", "Score_1"});
  tw->Step(20);  // past the view's show animation
  EXPECT_TRUE(gv()->progressRoot->activeSelf());
  EXPECT_FALSE(gv()->scoreRoot->activeSelf());
  EXPECT_FLOAT_EQ(gv()->tfProgress->anchoredPosition().x, -500.0f);
  GameViewChannels::Score()->Raise(-3);
  EXPECT_EQ(gv()->Score(), 0);
  GameViewChannels::Score()->Raise(4);
  tw->Step(12);
  EXPECT_NEAR(gv()->tfProgress->anchoredPosition().x, -300.0f, 0.01f);
  gv()->OnScore(100);
  EXPECT_EQ(gv()->Score(), 10);
  tw->Step(12);
  EXPECT_NEAR(gv()->tfProgress->anchoredPosition().x, 0.0f, 0.01f);

  rewardedReady = true;
  gv()->NextLevel();
  pendingRewarded(true);
  ASSERT_TRUE(RunUntilLevelRuns("Score_1"));
  EXPECT_TRUE(gv()->scoreRoot->activeSelf());
  gv()->OnScore(3);
  EXPECT_EQ(gv()->l_score->text, "3/10");
  gv()->OnScore(30);
  EXPECT_EQ(gv()->l_score->text, "10/10");
}

TEST_F(LevelLoopTest, TapsShowARippleAndWrongTouchesAMark) {
  StartAndRun(FOUR);
  tw->Step(20);
  engine::Transform* effects = gv()->tfTouchEffect.Get();
  tw->Tap({200, 300});
  tw->Step();
  ASSERT_EQ(effects->childCount(), 1);
  EXPECT_EQ(effects->GetChild(0)->gameObject->name, "TouchRipple");
  tw->StepSeconds(1.05);
  EXPECT_EQ(effects->childCount(), 0);
  GameViewChannels::Wrong()->Raise(engine::Vector3(360, 640, 0));
  ASSERT_EQ(effects->childCount(), 1);
  EXPECT_EQ(effects->GetChild(0)->gameObject->name, "WrongMark");
  tw->StepSeconds(2.9);
  EXPECT_EQ(effects->childCount(), 1);
  tw->StepSeconds(0.2);
  EXPECT_EQ(effects->childCount(), 0);
}

TEST_F(LevelLoopTest, HintAndTitleHooks) {
  StartAndRun(FOUR, true);
  gv()->ToggleHint();
  EXPECT_TRUE(HasEvent("SHOWHINT_1", "Loop_1"));
  EXPECT_EQ(gv()->lHint->text, "HINT_LOOP_1");
  EXPECT_EQ(gv()->levelTitle->text, "Level 1");
  tw->StepSeconds(5.1);
  EXPECT_FALSE(gv()->IsDialogShown());
  gv()->OnTitleClicked();
  EXPECT_TRUE(gv()->IsDialogShown());
}

TEST(ResultPercent, FollowsTheIndexOfTheNextLevel) {
  struct Case {
    int index, count, percent;
  } cases[] = {{2, 100, 5},   {1, 100, 5},  {50, 100, 52}, {100, 100, 95},
               {99, 100, 95}, {-1, 100, 5}, {3, 0, 5},     {2, 4, 52}};
  for (const Case& c : cases)
    EXPECT_EQ(GameView::ResultPercent(c.index, c.count), c.percent) << c.index << "/" << c.count;
}

}  // namespace
}  // namespace gameview_test
