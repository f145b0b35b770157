// Plays a door knock level as a player would: watches the overlay's pointer and taps the knock
// button when it swings through the middle of the band.
#pragma once

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace KnockPortaGame {

class Game;

class KnockPortaBot : public LooGames::LevelBot {
 public:
  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;

 private:
  engine::Ref<Game> game;
  bool pressed = false;
  engine::Vector2 finger;
};

}  // namespace KnockPortaGame
