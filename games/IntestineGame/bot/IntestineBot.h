// Plays an intestine choice as a player who has traced the tubes: looks a moment, then taps the
// food whose tube ends in the toilet (a press, and the release on the next frame).
#pragma once

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace IntestineGame {

class Game;

class IntestineBot : public LooGames::LevelBot {
 public:
  static constexpr int LOOK_FRAMES = 30;

  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;

 private:
  engine::Ref<Game> game;
  int frame = 0;
  bool pressed = false;
  bool tapped = false;
  engine::Vector2 finger;
};

}  // namespace IntestineGame
