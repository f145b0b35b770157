// The shuffled doors scenes "Memory_1".."Memory_3"; tunables from content/levels/<scene>.json:
// the number of doors, which one hides the character, the swap list and the look.
#pragma once

#include <string>
#include <vector>

#include "games/MemoryGame/Game.h"
#include "games/common/MiniGame.h"

namespace LooGames {
class LevelTunables;
}

namespace MemoryGame {

struct DoorsLayout {
  int doors = 3;
  int bobDoor = 0;
  std::vector<RotateData> swaps;
};

// Reads "doors" (2 to 6), "bobDoor" and "swaps" ([{"pos1", "pos2", "timeRotate"}]). A swap that
// names a door outside the row, or a negative time, is rejected and left out.
DoorsLayout ReadDoors(const LooGames::LevelTunables& tun);

LooGames::MiniGame Describe();
void BuildLevel(const std::string& sceneName);

}  // namespace MemoryGame
