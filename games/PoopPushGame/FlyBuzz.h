// Flies circling over the ball, so it reads as poop at a glance: they ride above the ball's top
// whatever its size and spin, upright and facing the camera's way.
#pragma once

#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Transform;
}

namespace PoopPushGame {

class FlyBuzz : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> flies;
  float radius = 0.45f;  // the ball's radius at scale 1
  float turnsPerSecond = 0.6f;

 protected:
  void LateUpdate() override;

 private:
  float phase = 0;
};

}  // namespace PoopPushGame
