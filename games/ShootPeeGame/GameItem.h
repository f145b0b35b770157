// Items of the spray game (the hose, the targets and spared objects, the contact volume),
// collected when the game begins.
#pragma once

#include "framework/game/GameItem.h"

namespace ShootPeeGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace ShootPeeGame
