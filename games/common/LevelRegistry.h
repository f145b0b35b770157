// Registers the level scenes, templates and bots of the mini-games.
//
// With `standalone`, every level scene also begins its own controller at its first frame and
// brings a sound system when none exists: that is how `--scene CleanToilet_1` plays a level
// alone. The game view (which begins controllers itself) registers them without it.
#pragma once

#include <string>
#include <vector>

namespace LooGames {

struct LevelOptions {
  bool standalone = false;
  bool autoplay = false;  // standalone only: the level's bot plays it
};

void RegisterLevels(const LevelOptions& options = {});
const LevelOptions& CurrentLevelOptions();
// Names of the level scenes registered by RegisterLevels.
std::vector<std::string> LevelSceneNames();

// Called by each level builder after it made its objects.
void FinishLevelScene(const std::string& sceneName);
// Layer index of "Item" / "Wall", defined on first use in a free slot.
int ItemLayer();
int WallLayer();

}  // namespace LooGames
