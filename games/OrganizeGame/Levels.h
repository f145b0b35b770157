// The toilet queue's level scenes "Organize_1".."Organize_3"; tunables from
// content/levels/<scene>.json: the toilets' kinds and the visitors in queue order.
#pragma once

#include <string>
#include <vector>

#include "games/OrganizeGame/Game.h"
#include "games/common/MiniGame.h"

namespace LooGames {
class LevelTunables;
}

namespace OrganizeGame {

struct QueueContent {
  LevelData toilets;
  std::vector<TOILETTYPE> visitors;
};

// Reads and checks the content: a visitor no toilet takes could never be sorted.
QueueContent ReadQueue(const LooGames::LevelTunables& tun);

LooGames::MiniGame Describe();
void BuildLevel(const std::string& sceneName);

}  // namespace OrganizeGame
