// A bot plays a level the way a player does: it looks at the scene and acts only by injecting
// pointer input into the world's input queue. Tests, benchmarks and --autoplay use the same bots.
//
// Act is called once per frame (from the BotDriver's Update, or by a runner before each step);
// what it injects is latched at the start of the next frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/object/Behaviour.h"

namespace engine {
class InputQueue;
}
namespace BaseGame {
class BaseGame;
}

namespace LooGames {

class LevelBot {
 public:
  virtual ~LevelBot() = default;
  // The level's controller has begun; the bot may look the scene over.
  virtual void Begin(BaseGame::BaseGame& game) { (void)game; }
  virtual void Act(engine::InputQueue& input) = 0;
  // A level with no end of its own is left by the skip button: its bot says so here once it has
  // played a while, and the runner taps skip as a player would (MiniGame::leftBySkip).
  virtual bool WantsSkip() const { return false; }
};

using BotFactory = std::function<std::unique_ptr<LevelBot>()>;

// Bots by the scene name prefix they play ("CleanToilet_" plays every CleanToilet level).
void RegisterBot(const std::string& scenePrefix, BotFactory factory);
// The bot for a scene (longest matching prefix), or null.
std::unique_ptr<LevelBot> MakeBot(const std::string& sceneName);

// Drives a bot from inside the world (the --autoplay run): begins it with the scene's
// controller at its first frame and lets it act every frame while the level runs. When the
// level has ended (or its bot asks for the skip, which a level alone has no button for) it says
// so on stdout and, three seconds later, ends the run.
class BotDriver : public engine::Behaviour {
 public:
  static constexpr float QUIT_AFTER_SECONDS = 3.0f;
  std::string sceneName;

 protected:
  void Update() override;

 private:
  std::unique_ptr<LevelBot> bot;
  bool begun = false;
  bool ended = false;
  float sinceEnd = 0;
  int frames = 0;
};

}  // namespace LooGames
