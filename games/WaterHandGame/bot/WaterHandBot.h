// Plays the hand drop as a player would: watches the swinging hand and taps once when, one frame
// on, it will be over the middle of the flush button.
#pragma once

#include "games/common/LevelBot.h"
#include "platform/engine/object/Ref.h"

namespace WaterHandGame {

class Game;

class WaterHandBot : public LooGames::LevelBot {
 public:
  void Begin(BaseGame::BaseGame& game) override;
  static constexpr int WATCH_FRAMES = 170;  // a swing or so of looking before the tap

  void Act(engine::InputQueue& input) override;

 private:
  engine::Ref<Game> game;
  bool havePrev = false;
  float prevX = 0;
  int pressedFrames = -1;  // frames since the press; < 0 before it
  int frame = 0;
};

}  // namespace WaterHandGame
