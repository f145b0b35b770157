// Watches a spirograph level draw for a while, then asks for the skip button (the level has no
// end of its own). It touches nothing: the drawing takes no input.
#pragma once

#include "games/common/LevelBot.h"

namespace SpiroGame {

class SpiroBot : public LooGames::LevelBot {
 public:
  static constexpr int WATCH_FRAMES = 600;  // ten seconds at 60 frames a second

  void Act(engine::InputQueue&) override { ++frames; }
  bool WantsSkip() const override { return frames >= WATCH_FRAMES; }

 private:
  int frames = 0;
};

}  // namespace SpiroGame
