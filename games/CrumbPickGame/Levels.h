// The crumb-picking level scenes "CrumbPick_1".."CrumbPick_3": surfaces covered in crumbs, shown
// one after another by a stencil manager or all at once as spawners; tunables from
// content/levels/<scene>.json.
#pragma once

#include <string>

#include "games/common/MiniGame.h"

namespace CrumbPickGame {

// The mini-game's entry in the level registry.
LooGames::MiniGame Describe();
// Builds the named level into the current world (the registered scene builder).
void BuildLevel(const std::string& sceneName);
// The crumb templates ("CrumbPick/Crumb", "CrumbPick/Speck").
void RegisterTemplates();

}  // namespace CrumbPickGame
