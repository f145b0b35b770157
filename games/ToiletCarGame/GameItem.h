// Items of the sliding tile painting game.
#pragma once

#include "framework/game/GameItem.h"

namespace ToiletCarGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

// Cell types of the grid; every type but EMPTY blocks the character.
enum class WALL_TYPE : int { EMPTY = 0, FLOOR_BRICK = 1, FLOOR_EMPTY = 2, FLOOR = 3, COUNT = 4 };

}  // namespace ToiletCarGame
