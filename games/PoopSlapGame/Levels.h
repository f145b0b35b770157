// The slap line's level scenes "PoopSlap_1".."PoopSlap_3"; tunables from
// content/levels/<scene>.json: the slaps each character needs, in line order.
#pragma once

#include <string>
#include <vector>

#include "games/common/MiniGame.h"

namespace LooGames {
class LevelTunables;
}

namespace PoopSlapGame {

// The slaps per character; an empty line or a character needing no slap could never end.
std::vector<int> ReadSlaps(const LooGames::LevelTunables& tun);

LooGames::MiniGame Describe();
void BuildLevel(const std::string& sceneName);

}  // namespace PoopSlapGame
