// The maze fill scenes "Amaze_1".."Amaze_5", one maze file each (content/Amaze/MazeN.txt, of
// growing size); tunables from content/levels/<scene>.json: the maze file, the slide speed, the
// car templates and paint colours to draw from, the wall colour.
#pragma once

#include <string>

#include "games/common/MiniGame.h"

namespace Amaze {

LooGames::MiniGame Describe();
void BuildLevel(const std::string& sceneName);
void RegisterTemplates();

}  // namespace Amaze
