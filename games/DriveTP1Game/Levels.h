// The rolling toilet paper's level scenes "DriveTP1_1".."DriveTP1_4" (the fourth on a curved track); tunables from
// content/levels/<scene>.json.
#pragma once

#include <string>

#include "games/common/MiniGame.h"

namespace DriveTP1Game {

LooGames::MiniGame Describe();
void BuildLevel(const std::string& sceneName);

}  // namespace DriveTP1Game
