// Items of the cup tilting.
#pragma once

#include "framework/game/GameItem.h"

namespace CupsGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace CupsGame
