// Plays a size correction level as a player would: presses on each object still to fix and
// drags up (too small) or down (too big) one step at a time until it snaps, then lets go.
#pragma once

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace ReSizeGame {

class Game;
class ResizeItem;

class ReSizeBot : public LooGames::LevelBot {
 public:
  static constexpr float STEP_PIXELS = 12.0f;  // just over one step of drag
  static constexpr int FRAMES_PER_STEP = 8;    // lets each step's tween finish

  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;

 private:
  engine::Ref<Game> game;
  engine::Ref<ResizeItem> target;
  bool pressed = false;
  int frame = 0;
  engine::Vector2 finger;
};

}  // namespace ReSizeGame
