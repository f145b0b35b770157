// Picks the right tool as a player would: taps the button whose item repairs the fault (a press
// and, on the next frame, a release), then watches the sequence play out.
#pragma once

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace FixItGame {

class Game;

class FixItBot : public LooGames::LevelBot {
 public:
  static constexpr int WAIT_FRAMES = 180;  // looks the scene over first, as a player reads the row

  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;

 private:
  engine::Ref<Game> game;
  int frame = 0;
  int step = 0;
  engine::Vector2 finger;
};

}  // namespace FixItGame
