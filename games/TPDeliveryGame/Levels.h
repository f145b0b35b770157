// The toilet paper delivery's level scenes "TPDelivery_1".."TPDelivery_3"; tunables from
// content/levels/<scene>.json.
#pragma once

#include <string>
#include <vector>

#include "games/common/MiniGame.h"
#include "platform/engine/math/Vector3.h"

namespace LooGames {
class LevelTunables;
}

namespace TPDeliveryGame {

LooGames::MiniGame Describe();
void BuildLevel(const std::string& sceneName);

// One pass of the relay as the content gives it: where the receiver stands, and the obstacles
// in the way (floor points x, z).
struct PassContent {
  engine::Vector3 to;
  std::vector<engine::Vector3> obstacles;
};
// The passes from the holder at `start`; a list the relay cannot be played with is rejected.
std::vector<PassContent> ReadPasses(const LooGames::LevelTunables& tun, engine::Vector3 start);

}  // namespace TPDeliveryGame
