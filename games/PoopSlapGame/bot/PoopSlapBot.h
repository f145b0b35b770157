// Slaps the line as a player would: whenever the hand is ready, a sideways swipe (press, drag,
// release a few frames apart), alternating sides.
#pragma once

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace PoopSlapGame {

class Game;

class PoopSlapBot : public LooGames::LevelBot {
 public:
  static constexpr float SWIPE_PIXELS = 260;

  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;

 private:
  engine::Ref<Game> game;
  int step = 0;
  bool fromRight = true;
  engine::Vector2 start, end;
};

}  // namespace PoopSlapGame
