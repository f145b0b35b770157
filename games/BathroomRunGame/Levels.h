// The bathroom-run level scenes "BathroomRun_1".."BathroomRun_3"; tunables from
// content/levels/<scene>.json (room size, obstacles, guards and their routes and cones, speeds).
#pragma once

#include <string>

#include "games/common/MiniGame.h"

namespace BathroomRunGame {

LooGames::MiniGame Describe();
void BuildLevel(const std::string& sceneName);

}  // namespace BathroomRunGame
