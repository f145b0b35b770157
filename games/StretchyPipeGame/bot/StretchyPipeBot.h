// Plays the stretchy pipe as a player would: follows each open mouth's pipes through their joins
// to see where the water would go, picks the one that reaches the toilet without passing a fail
// opening, presses the hose's free end, drags it round to the front of that mouth and in, and
// lets go once it has plugged in.
#pragma once

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace StretchyPipeGame {

class Game;
class Loxo;
class Connector;

class StretchyPipeBot : public LooGames::LevelBot {
 public:
  static constexpr int WATCH_FRAMES = 100;   // a look at the pipes before the first touch
  static constexpr float STEP_PIXELS = 12;   // finger travel per frame
  static constexpr float APPROACH = 0.9f;    // world units in front of the mouth to come in from

  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;

  // The open mouth whose water reaches the end opening and no fail opening, or null.
  static Connector* Choose(Game& game);

 private:
  enum class Phase { WATCH, PRESS, APPROACH, PLUG, DONE };
  engine::Ref<Game> game;
  engine::Ref<Loxo> hose;
  engine::Ref<Connector> target;
  Phase phase = Phase::WATCH;
  int frame = 0;
  engine::Vector2 finger;
};

}  // namespace StretchyPipeGame
