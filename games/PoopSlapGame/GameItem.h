// Items of the slap line: the characters waiting to be slapped.
#pragma once

#include "framework/game/GameItem.h"

namespace PoopSlapGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace PoopSlapGame
