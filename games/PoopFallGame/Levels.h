// The falling-poop catch level scenes: "PoopFall_1..3", tunables from content/levels/<scene>.json.
#pragma once

#include <string>
#include <vector>

#include "games/common/MiniGame.h"

namespace PoopFallGame {

// The mini-game's entry in the level registry (with the "UI/HUD/PoopPull" view template and the
// item templates).
LooGames::MiniGame Describe();
void BuildLevel(const std::string& sceneName);

}  // namespace PoopFallGame
