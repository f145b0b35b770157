// Plays a catch-the-drops level as a player would: a first tap to start, then a tap whenever a
// good thing is well inside the catch zone; dirty things are let fall.
#pragma once

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace CatchThemGame {

class Game;

class CatchThemBot : public LooGames::LevelBot {
 public:
  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;

 private:
  engine::Ref<Game> game;
  bool pressed = false;
  int frame = 0;
  engine::Vector2 finger;
};

}  // namespace CatchThemGame
