// Items of the intestine choice.
#pragma once

#include "framework/game/GameItem.h"

namespace IntestineGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace IntestineGame
