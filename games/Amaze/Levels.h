// The maze fill scenes "Amaze_1".."Amaze_5", one maze file each (content/Amaze/MazeN.txt, of
// growing size); tunables from content/levels/<scene>.json: the maze file, the slide speed, the
// car templates and paint colours to draw from, the wall colour.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math/Color.h"

#include "games/common/MiniGame.h"

namespace LooGames {
class LevelTunables;
}

namespace Amaze {

// "carNames" (car templates to draw from) and "colors" (paint colours, "#RRGGBB"): an empty or
// missing list, an empty or unknown name or a bad colour is rejected; the good ones are kept,
// and an empty result falls back to Car_Blue and green.
void ReadCarsAndColours(const LooGames::LevelTunables& tun, std::vector<std::string>& carNames,
                        std::vector<engine::Color>& colors);

LooGames::MiniGame Describe();
void BuildLevel(const std::string& sceneName);
void RegisterTemplates();

}  // namespace Amaze
