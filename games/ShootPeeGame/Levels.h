// The spray level scenes "ShootPee_1".."ShootPee_3": targets and spared objects on a tiled wall;
// tunables from content/levels/<scene>.json.
#pragma once

#include <string>

#include "games/common/MiniGame.h"

namespace ShootPeeGame {

// The mini-game's entry in the level registry.
LooGames::MiniGame Describe();
// Builds the named level into the current world (the registered scene builder).
void BuildLevel(const std::string& sceneName);

}  // namespace ShootPeeGame
