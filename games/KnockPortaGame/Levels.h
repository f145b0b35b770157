// The door knock level scenes "KnockPorta_1".."KnockPorta_3"; tunables from content/levels/<scene>.json.
#pragma once

#include <string>

#include "games/common/MiniGame.h"

namespace KnockPortaGame {

LooGames::MiniGame Describe();
void BuildLevel(const std::string& sceneName);

}  // namespace KnockPortaGame
