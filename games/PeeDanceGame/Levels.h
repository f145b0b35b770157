// The dance timing level scenes "PeeDance_1".."PeeDance_3"; tunables from content/levels/<scene>.json.
#pragma once

#include <string>
#include <vector>

#include "games/PeeDanceGame/Game.h"
#include "games/common/MiniGame.h"

namespace LooGames {
class LevelTunables;
}

namespace PeeDanceGame {

// The dances the figures know: "Dance1" (arm waves), "Dance2" (disco), "Dance3" (kicks).
bool IsDance(const std::string& name);

// The "stages" list: each {animation, speed, poses}. Rejects an empty list (one default stage
// instead), an unknown dance ("Dance1"), a speed that is not above 0 (1), poses outside [0, 1]
// (left out) and a stage left with fewer than two poses (0.25, 0.5, 0.75 instead).
std::vector<LevelData> ReadStages(const LooGames::LevelTunables& tun);

LooGames::MiniGame Describe();
void BuildLevel(const std::string& sceneName);

}  // namespace PeeDanceGame
