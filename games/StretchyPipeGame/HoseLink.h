// The stretchy link between two neighbouring joints of the hose: a damped spring along the line
// between their bodies, pulling them towards its rest length and never pushing them through.
// It acts at every physics step, in play or not, so the hose hangs before the first touch and
// after the end. A force rather than the engine's spring joint: that one keeps a rest offset that
// is taken again whenever a body is rebuilt (as plugging in does), leaving the hose stretched.
#pragma once

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Rigidbody;
}

namespace StretchyPipeGame {

class HoseLink : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody> self;
  engine::Ref<engine::Rigidbody> previous;  // towards the root
  float restLength = 0.5f;
  float stiffness = 60.0f;  // force per unit of stretch
  float damping = 2.0f;     // force per unit of closing speed along the link

  // The force on `self` for the given placement and velocities (the previous body gets minus it).
  engine::Vector3 ForceOn(engine::Vector3 selfPosition, engine::Vector3 previousPosition,
                          engine::Vector3 selfVelocity, engine::Vector3 previousVelocity) const;

 protected:
  void FixedUpdate() override;
};

}  // namespace StretchyPipeGame
