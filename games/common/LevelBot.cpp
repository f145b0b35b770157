/*
 * Finds a bot for a scene by name prefix and lets BotDriver play it in the running application.
 * The driver waits for a running game, begins the bot once, feeds it the input queue each frame,
 * and prints the outcome before quitting.
 */
#include "games/common/LevelBot.h"

#include <map>

#include "framework/common/FindObjects.h"
#include "framework/game/BaseGame.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/time/Time.h"

#include <cstdio>

namespace LooGames {

namespace {
std::map<std::string, BotFactory>& Bots() {
  // Created on first use, so bots can register during static initialisation in any order.
  static std::map<std::string, BotFactory> bots;
  return bots;
}
}  // namespace

void RegisterBot(const std::string& scenePrefix, BotFactory factory) { Bots()[scenePrefix] = std::move(factory); }

std::unique_ptr<LevelBot> MakeBot(const std::string& sceneName) {
  const BotFactory* best = nullptr;
  size_t bestLength = 0;
  // The longest matching prefix wins: "HandDrop_" beats "Hand" for "HandDrop_2". The >= lets an
  // empty prefix serve as a fallback.
  for (const auto& [prefix, factory] : Bots())
    if (sceneName.rfind(prefix, 0) == 0 && prefix.size() >= bestLength) {
      best = &factory;
      bestLength = prefix.size();
    }
  return best ? (*best)() : nullptr;
}

void BotDriver::Update() {
  BaseGame::BaseGame* game = nullptr;
  auto games = Brivolt::FindLiveObjectsOfType<BaseGame::BaseGame>();
  if (!games.empty()) game = games.front();
  if (ended) {
    // Unscaled time, so a paused or slowed game still quits.
    sinceEnd += engine::Time::unscaledDeltaTime();
    if (sinceEnd >= QUIT_AFTER_SECONDS) engine::Application::Quit();
    return;
  }
  // Tested before the RUNNING check below, which would return early once the game has left that
  // state.
  if (game && begun && (game->HasEnd() || (bot && bot->WantsSkip()))) {
    ended = true;
    const char* how = game->HasEnd() ? (game->HasWon() ? "won" : "lost") : "skip";
    std::printf("autoplay: %s %s after %d frames\n", sceneName.c_str(), how, frames);
    std::fflush(stdout);
    return;
  }
  if (!game || game->GetRunState() != BaseGame::RunState::RUNNING) return;
  ++frames;
  if (!begun) {
    // Set before the bot is looked up, so a missing bot is reported once and not every frame.
    begun = true;
    bot = MakeBot(sceneName);
    if (!bot) {
      engine::Log::Warning("BotDriver: no bot plays '" + sceneName + "'");
      return;
    }
    bot->Begin(*game);
  }
  if (bot) bot->Act(engine::Input::Queue());
}

}  // namespace LooGames
