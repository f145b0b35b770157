// The sliding tile painting scenes "ToiletCar_1".."ToiletCar_3"; tunables from
// content/levels/<scene>.json (grid size, the cells row by row, the start cell, colours).
#pragma once

#include <string>
#include <vector>

#include "games/ToiletCarGame/GameItem.h"
#include "games/common/MiniGame.h"

namespace LooGames {
class LevelTunables;
}

namespace ToiletCarGame {

// The grid a level's content describes, column-major like the game's cells.
struct GridLayout {
  int width = 4;
  int height = 4;
  std::vector<WALL_TYPE> cells;  // width * height
  int start = -1;                // cell index, or -1 for the first walkable cell
};

// Reads "Width", "Height", "grid" (rows, top first: '.' walkable, 'S' walkable start, 'B' brick,
// 'o' hole, '#' block) and "start" ([column, row]). Bad content is rejected member by member;
// a grid that does not hold exactly Width x Height cells falls back to an open 4 x 4 grid, and
// walkable tiles no slide can ever reach are rejected and become blocks.
GridLayout ReadGrid(const LooGames::LevelTunables& tun);

LooGames::MiniGame Describe();
void BuildLevel(const std::string& sceneName);

}  // namespace ToiletCarGame
