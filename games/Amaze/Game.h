// The maze fill controller: a bare one. The rules live in the level item (Level), which ends
// the level through its reference to this controller.
#pragma once

#include <memory>

#include "framework/events/Channels.h"
#include "framework/game/Game.h"
#include "games/Amaze/GameItem.h"

namespace Amaze {

class Game : public BaseGame::Game<Game, GameItem> {
 public:
  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;  // the game view listens here

  // A cell newly painted: one point on the score channel.
  void OnCellPainted() {
    ++_score;
    if (ScoreEvent) ScoreEvent->Raise(1);
  }
};

}  // namespace Amaze
