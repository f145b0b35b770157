// Plays a plunger level as a player would: presses below the toilet, drags straight up until the
// cup is over the threshold, lets go, and waits for the snap-back before the next pull.
#pragma once

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace TakeItOutGame {

class Game;

class PlungerBot : public LooGames::LevelBot {
 public:
  static constexpr float STEP_PIXELS = 18.0f;  // pointer rise per frame
  static constexpr float OVERSHOOT = 0.4f;     // how far past the threshold the cup is pulled
  static constexpr int REST_FRAMES = 20;       // longer than the snap-back

  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;

 private:
  engine::Ref<Game> game;
  enum class Phase { REST, PRESS, PULL } phase = Phase::REST;
  int wait = 0;
  engine::Vector2 finger;
};

}  // namespace TakeItOutGame
