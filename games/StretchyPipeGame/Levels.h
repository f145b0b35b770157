// The stretchy pipe's level scenes "StretchyPipe_1".."StretchyPipe_3"; tunables from
// content/levels/<scene>.json.
#pragma once

#include <string>

#include "games/common/MiniGame.h"

namespace StretchyPipeGame {

// The mini-game's entry in the level registry.
LooGames::MiniGame Describe();
// Builds the named level into the current world (the registered scene builder).
void BuildLevel(const std::string& sceneName);

}  // namespace StretchyPipeGame
