// Items of the maze fill game.
#pragma once

#include "framework/game/GameItem.h"

namespace Amaze {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace Amaze
