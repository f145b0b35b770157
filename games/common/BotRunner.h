// Plays one level scene headless with its bot: loads the scene into the current world, begins
// its controller as the game view would, and steps fixed frames until the level ends.
#pragma once

#include <functional>
#include <string>

namespace engine {
class TestWorld;
}

namespace LooGames {

struct BotRunResult {
  bool won = false;
  bool ended = false;
  bool skipped = false;  // the bot asked for the skip button (a level with no end of its own)
  int frames = 0;
  int score = 0;
};

// onFrame (optional) runs after every stepped frame with the frame number.
BotRunResult RunLevelWithBot(engine::TestWorld& world, const std::string& sceneName, int maxFrames = 20000,
                             const std::function<void(int frame)>& onFrame = {});

}  // namespace LooGames
