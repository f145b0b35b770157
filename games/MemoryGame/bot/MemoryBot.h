// Plays a shuffled doors level as a player would: notes which door shows the character before
// the doors turn, follows that door through the shuffle, and once the pick is open taps another.
#pragma once

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace MemoryGame {

class DoorItem;
class Game;

class MemoryBot : public LooGames::LevelBot {
 public:
  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;

 private:
  void Watch();
  engine::Ref<Game> game;
  engine::Ref<DoorItem> watched;  // the door the character went behind
  int step = 0;                   // 0 waiting, 1 pressed, 2 done
  engine::Vector2 finger;
};

}  // namespace MemoryGame
