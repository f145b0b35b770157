// Items of the shopping cart run.
#pragma once

#include "framework/game/GameItem.h"

namespace ShoppingGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace ShoppingGame
