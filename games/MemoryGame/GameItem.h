// Items of the shuffled doors game.
#pragma once

#include "framework/game/GameItem.h"

namespace MemoryGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace MemoryGame
