// The face swat controller. It adds nothing to the framework: the rules live in the FaceSwat item.
#pragma once

#include "framework/game/Game.h"
#include "games/FaceSwatGame/GameItem.h"

namespace FaceSwatGame {

class Game : public BaseGame::Game<Game, GameItem> {
 public:
  // The FaceSwat item counts its knocks here.
  void AddScore(int points) { _score += points; }
};

}  // namespace FaceSwatGame
