// The plunger levels "TakeItOut_1".."TakeItOut_3"; tunables from content/levels/<scene>.json.
#pragma once

#include <string>

#include "games/common/MiniGame.h"

namespace TakeItOutGame {

LooGames::MiniGame Describe();
void BuildLevel(const std::string& sceneName);

}  // namespace TakeItOutGame
