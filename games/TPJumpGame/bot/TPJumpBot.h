// Plays a jumping-paper level as a player would: one tap to start, then a tap whenever the next
// obstacle is so close that a hop started now is high over it from its front to its back.
#pragma once

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace TPJumpGame {

class Game;

class TPJumpBot : public LooGames::LevelBot {
 public:
  static constexpr float ROLL_HALF_DEPTH = 0.55f;
  static constexpr float MARGIN_SECONDS = 0.07f;  // airborne a little before the front is reached

  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;

 private:
  bool ShouldHop() const;
  engine::Ref<Game> game;
  bool pressed = false;
  int frame = 0;
};

}  // namespace TPJumpGame
