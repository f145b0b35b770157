// The jumping toilet paper's level scenes "TPJump_1".."TPJump_3" (the third is the endless
// variant); tunables from content/levels/<scene>.json.
#pragma once

#include <string>

#include "games/common/MiniGame.h"

namespace TPJumpGame {

LooGames::MiniGame Describe();
void BuildLevel(const std::string& sceneName);

}  // namespace TPJumpGame
