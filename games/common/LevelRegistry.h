// Registers the level scenes, templates and bots of every mini-game in the table of
// LevelRegistry.cpp.
//
// With `standalone`, every level scene also begins its own controller at its first frame and
// brings a sound system when none exists: that is how `--scene CleanToilet_1` plays a level
// alone. The game view (which begins controllers itself) registers them without it.
#pragma once

#include <string>
#include <vector>

#include "games/common/MiniGame.h"

namespace LooGames {

struct LevelOptions {
  bool standalone = false;
  bool autoplay = false;  // standalone only: the level's bot plays it
};

void RegisterLevels(const LevelOptions& options = {});
const LevelOptions& CurrentLevelOptions();
// Names of the level scenes registered by RegisterLevels, the sample's included.
std::vector<std::string> LevelSceneNames();
// Every registered mini-game, in table order.
const std::vector<MiniGame>& RegisteredMiniGames();
// The mini-game a registered scene belongs to, or null.
const MiniGame* MiniGameOfScene(const std::string& sceneName);

// Layer index of "Item" / "Wall", defined on first use in a free slot.
int ItemLayer();
int WallLayer();

}  // namespace LooGames
