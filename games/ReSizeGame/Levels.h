// The size correction levels "ReSize_1".."ReSize_3"; tunables from content/levels/<scene>.json.
#pragma once

#include <string>

#include "games/common/MiniGame.h"

namespace ReSizeGame {

LooGames::MiniGame Describe();
void BuildLevel(const std::string& sceneName);

}  // namespace ReSizeGame
