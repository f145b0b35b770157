// The toilet-cleaning level scenes: "CleanToilet_1" a bowl, "CleanToilet_2" a seat with a duck,
// "CleanToilet_3" a tiled wall. Tunables come from content/levels/<scene>.json.
#pragma once

#include <string>
#include <vector>

#include "games/common/MiniGame.h"

namespace CleanToiletGame {

// The mini-game's entry in the level registry.
LooGames::MiniGame Describe();
// Builds the named level into the current world (the registered scene builder).
void BuildLevel(const std::string& sceneName);

}  // namespace CleanToiletGame
