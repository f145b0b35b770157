// The spirograph levels "Spiro_1".."Spiro_3"; tunables from content/levels/<scene>.json.
#pragma once

#include <string>

#include "games/common/MiniGame.h"

namespace SpiroGame {

LooGames::MiniGame Describe();
void BuildLevel(const std::string& sceneName);

}  // namespace SpiroGame
