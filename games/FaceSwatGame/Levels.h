// The face swat level scenes "FaceSwat_1".."FaceSwat_3"; tunables from content/levels/<scene>.json.
#pragma once

#include <string>
#include <vector>

#include "games/FaceSwatGame/ObjectComing.h"
#include "games/common/MiniGame.h"
#include "platform/engine/math/Vector3.h"

namespace LooGames {
class LevelTunables;
}

namespace FaceSwatGame {

struct ThingSpec {
  std::string emoji;
  engine::Vector3 from, to;
};

// The things of a level and their flight and launch times, lists of one length.
struct Schedule {
  std::vector<ThingSpec> things;
  std::vector<ObjectComingData> flights;
  std::vector<float> launches;
};

// Reads "things", "flightTimes" and "launchTimes"; rejects an empty schedule (one thing instead),
// lists of different lengths (cut to the shortest) and flight times that are not positive.
Schedule ReadSchedule(const LooGames::LevelTunables& tun);

LooGames::MiniGame Describe();
void BuildLevel(const std::string& sceneName);

}  // namespace FaceSwatGame
