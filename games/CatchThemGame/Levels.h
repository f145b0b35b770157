// The catch-the-drops level scenes "CatchThem_1".."CatchThem_3"; tunables from content/levels/<scene>.json.
#pragma once

#include <string>
#include <vector>

#include "games/common/MiniGame.h"

namespace LooGames {
class LevelTunables;
}

namespace CatchThemGame {

// The "drops" templates in order. Rejects names with no template (left out), an empty list and
// a list of dirty things only (a level that can never be won): a paper roll is added instead.
std::vector<std::string> ReadDrops(const LooGames::LevelTunables& tun);

LooGames::MiniGame Describe();
void BuildLevel(const std::string& sceneName);

}  // namespace CatchThemGame
