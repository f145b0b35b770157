// A level scene started alone (`--scene NAME`) begins its own controller, and with autoplay its
// bot plays it from inside the world to the win.
#include "GamesFixture.h"
#include "framework/game/BaseGame.h"
#include "games/common/LevelBot.h"
#include "presentation/sound/SoundSystem.h"

namespace {

class StandaloneTest : public games_test::GamesTest, public testing::WithParamInterface<const char*> {
 protected:
  void TearDown() override {
    LooGames::RegisterLevels();  // back to levels begun by the game view
    games_test::GamesTest::TearDown();
  }
};

TEST_P(StandaloneTest, TheSceneBeginsItselfAndItsBotWins) {
  LooGames::RegisterLevels({true, true});
  engine::SceneManager::LoadScene(GetParam());
  tw->Step(2);
  auto games = Brivolt::FindLiveObjectsOfType<BaseGame::BaseGame>();
  ASSERT_EQ(games.size(), 1u);
  BaseGame::BaseGame* game = games.front();
  EXPECT_EQ(game->GetRunState(), BaseGame::RunState::RUNNING);
  EXPECT_NE(SoundSystem::Instance(), nullptr);
  EXPECT_TRUE(tw->StepUntil([game] { return game->HasEnd(); }, 6000));
  EXPECT_TRUE(game->HasWon());
  // A level played alone ends the run a few seconds after its end.
  tw->StepSeconds(LooGames::BotDriver::QUIT_AFTER_SECONDS - 0.5);
  EXPECT_FALSE(tw->world().quitRequested);
  tw->StepSeconds(1.0);
  EXPECT_TRUE(tw->world().quitRequested);
}

INSTANTIATE_TEST_SUITE_P(Levels, StandaloneTest, testing::Values("CleanToilet_2", "PoopFall_3"));

}  // namespace
