// Keeps the stack and the course ahead in view: the camera backs off and rises as the stack
// grows and follows the rig part of the way sideways.
#pragma once

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace SurfGame {

class Character;

class StackCamera : public engine::Behaviour {
 public:
  engine::Ref<Character> character;
  engine::Vector3 rest{0, 11, -17};
  float followX = 0.6f;

 protected:
  void LateUpdate() override;
};

}  // namespace SurfGame
