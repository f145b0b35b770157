// Items of the spirograph level (the scene needs none).
#pragma once

#include "framework/game/GameItem.h"

namespace SpiroGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace SpiroGame
