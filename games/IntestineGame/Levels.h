// The intestine choice's level scenes "Intestine_1".."Intestine_3"; tunables from
// content/levels/<scene>.json.
#pragma once

#include <string>

#include "games/common/MiniGame.h"

namespace IntestineGame {

LooGames::MiniGame Describe();
void BuildLevel(const std::string& sceneName);

}  // namespace IntestineGame
