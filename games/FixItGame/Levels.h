// The seven repair levels "FixIt_1".."FixIt_7" (air conditioner, electric, fire, oven, screen,
// toilet, vacuum); tunables from content/levels/<scene>.json: the row of buttons, each with the
// emoji of its item and whether it is the right one.
#pragma once

#include <string>
#include <vector>

#include "games/common/MiniGame.h"

namespace LooGames {
class LevelTunables;
}

namespace FixItGame {

struct ButtonSpec {
  std::string item;  // the item's emoji
  bool correct = false;
};

// A button without an item, or a row without a right one, could never end the level in a win.
std::vector<ButtonSpec> ReadButtons(const LooGames::LevelTunables& tun, const std::vector<ButtonSpec>& fallback);

LooGames::MiniGame Describe();
void BuildLevel(const std::string& sceneName);

}  // namespace FixItGame
