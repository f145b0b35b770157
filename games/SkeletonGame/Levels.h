// The sample mini-game's level scenes "Skeleton_1".."Skeleton_3"; tunables from
// content/levels/<scene>.json. Registered and tested like every level, never in the play order.
#pragma once

#include <string>

#include "games/common/MiniGame.h"

namespace SkeletonGame {

// The mini-game's entry in the level registry.
LooGames::MiniGame Describe();
// Builds the named level into the current world (the registered scene builder).
void BuildLevel(const std::string& sceneName);

}  // namespace SkeletonGame
