// Items of the catch-the-drops mini-game.
#pragma once

#include "framework/game/GameItem.h"

namespace CatchThemGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace CatchThemGame
