// Plays a shopping level as a player would: keeps the screen held (the cart in the shelf) and
// lets go while an obstacle is about to pass the cart, pressing again once it is behind.
#pragma once

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace ShoppingGame {

class Game;

class ShoppingBot : public LooGames::LevelBot {
 public:
  // Depth around the cart where an obstacle can touch its reach (half the reach plus half the
  // obstacle, with a margin), and how far ahead the reaction time carries the cart.
  static constexpr float CONTACT_DEPTH = 1.7f;
  static constexpr float REACTION_SECONDS = 0.15f;

  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;
  // An obstacle is within reach now or soon.
  bool ObstacleNear() const;

 private:
  engine::Ref<Game> game;
  bool down = false;
};

}  // namespace ShoppingGame
