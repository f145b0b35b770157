// The germ finder levels "FindGerm_1".."FindGerm_3"; tunables from content/levels/<scene>.json.
#pragma once

#include <string>

#include "games/common/MiniGame.h"

namespace FindGermGame {

LooGames::MiniGame Describe();
void BuildLevel(const std::string& sceneName);

}  // namespace FindGermGame
