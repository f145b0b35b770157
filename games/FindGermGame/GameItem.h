// Items of the germ finder level.
#pragma once

#include "framework/game/GameItem.h"

namespace FindGermGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace FindGermGame
