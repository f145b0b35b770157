// The stretchy hose as level content: its tunables and the joint chain built from them.
#pragma once

#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

namespace LooGames {
class LevelTunables;
}

namespace StretchyPipeGame {

class Loxo;
class Pipe;

// Physics layers of the hose, each defined on first use in a free slot.
namespace HoseLayers {
int DropItem();  // the openings' volumes the free end plugs into
int Hose();      // the joints' bodies: they touch only the openings' volumes
int Touch();     // the free end's touch zone: it touches nothing, only the pointer finds it
}  // namespace HoseLayers

struct HoseSpec {
  std::vector<float> joints{0.0f, 0.5f, 1.0f, 1.5f};  // distances from the root, hanging straight
  int ringPoints = 10;
  float radius = 0.15f;
  engine::Color colour{0.24f, 0.7f, 0.3f};
  float maxLength = 3.0f;
  float stiffness = 60.0f;
  float damping = 2.0f;
};

// Reads the hose's members; content that would leave the tube without its joints or rings is
// rejected (one line naming the member) and the default taken.
HoseSpec ReadHose(const LooGames::LevelTunables& tun);
// The hose on the start pipe, its root at `root` at the end of the pipe's last run from `before`.
Loxo* BuildHose(const HoseSpec& spec, Pipe* startPipe, engine::Vector3 before, engine::Vector3 root);

}  // namespace StretchyPipeGame
