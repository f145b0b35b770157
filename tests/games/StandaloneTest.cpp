// A level scene started alone (`--scene NAME`) begins its own controller, and with autoplay its
// bot plays it from inside the world to the win.
#include "GamesFixture.h"
#include "framework/game/BaseGame.h"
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
}

INSTANTIATE_TEST_SUITE_P(Levels, StandaloneTest, testing::Values("CleanToilet_2", "PoopFall_3"));

}  // namespace
