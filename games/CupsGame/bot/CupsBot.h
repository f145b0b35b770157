// Plays the cup tilting as a player would: follows the poop down the cups in their order. While
// the poop sits in a cup it drags the cups over towards the next cup (or the toilet after the
// last); while the poop flies it drags them back upright so the next cup can catch it.
#pragma once

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace CupsGame {

class Game;

class CupsBot : public LooGames::LevelBot {
 public:
  static constexpr float POUR_ANGLE = 125;      // degrees of tilt that empty a cup (past its side)
  static constexpr float STEP_DEGREES = 3;      // tilt asked for per frame of drag while pouring
  static constexpr float RIGHTING_DEGREES = 9;  // and while turning back upright
  static constexpr int WATCH_FRAMES = 110;      // a look at the cups before the first drag

  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;

 private:
  engine::Ref<Game> game;
  size_t stage = 0;  // index into the cups: the one the poop is in
  bool down = false;
  engine::Vector2 finger;
  int frame = 0;
};

}  // namespace CupsGame
