/*
 * Runs a level in a fixed order: load the scene, step once so that its controller exists, begin
 * the game, then let the bot act before every step. The result is filled in from the controller
 * after the loop.
 */
#include "games/common/BotRunner.h"

#include "framework/common/FindObjects.h"
#include "framework/game/BaseGame.h"
#include "games/common/LevelBot.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/render/ui/EventSystem.h"

namespace LooGames {

BotRunResult RunLevelWithBot(engine::TestWorld& tw, const std::string& sceneName, int maxFrames,
                             const std::function<void(int)>& onFrame) {
  BotRunResult result;
  engine::World& world = tw.world();
  world.MakeCurrent();
  if (!world.GetSystem<engine::EventSystem>()) world.AddSystem<engine::EventSystem>();
  engine::SceneManager::LoadScene(sceneName, engine::LoadSceneMode::SINGLE);
  tw.Step();  // the controller's first frame (IDLE)
  auto games = Brivolt::FindLiveObjectsOfType<BaseGame::BaseGame>();
  std::unique_ptr<LevelBot> bot = MakeBot(sceneName);
  if (games.empty() || !bot) {
    // The result returned here still has its defaults: not ended, zero frames.
    engine::Log::Error("RunLevelWithBot: '" + sceneName + "' has no controller or no bot");
    return result;
  }
  BaseGame::BaseGame* game = games.front();
  // A controller that has already left IDLE is not begun a second time.
  if (game->GetRunState() == BaseGame::RunState::IDLE) game->BeginGame(false);
  bot->Begin(*game);
  for (int f = 0; f < maxFrames; ++f) {
    bot->Act(world.inputQueue());
    tw.Step();
    result.frames = f + 1;
    if (onFrame) onFrame(f);
    // Checked before the skip, so a level that ends in the same frame counts as ended and not as
    // skipped.
    if (game->HasEnd()) break;
    if (bot->WantsSkip()) {
      result.skipped = true;
      break;
    }
  }
  // When maxFrames runs out, ended stays false and frames equals maxFrames.
  result.ended = game->HasEnd();
  result.won = game->HasWon();
  result.score = game->GetScore();
  return result;
}

}  // namespace LooGames
