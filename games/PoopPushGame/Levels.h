// The poop snowball's level scenes "Snowball_1".."Snowball_3"; tunables from content/levels/<scene>.json.
#pragma once

#include <string>

#include "games/common/MiniGame.h"

namespace PoopPushGame {

// The mini-game's entry in the level registry.
LooGames::MiniGame Describe();
// Builds the named level into the current world (the registered scene builder).
void BuildLevel(const std::string& sceneName);

}  // namespace PoopPushGame
