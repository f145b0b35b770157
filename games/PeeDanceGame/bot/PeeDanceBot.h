// Plays a dance timing level as a player would: watches Bob and taps when he is close to the
// target figure's pose.
#pragma once

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace PeeDanceGame {

class Game;

class PeeDanceBot : public LooGames::LevelBot {
 public:
  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;

 private:
  engine::Ref<Game> game;
  bool pressed = false;
  engine::Vector2 finger;
};

}  // namespace PeeDanceGame
