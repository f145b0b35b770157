// The hand's swing: a pendulum sway left and right of its centre; switched off, it stops where it is.
#pragma once

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"

namespace WaterHandGame {

class HandSwing : public engine::Behaviour {
 public:
  engine::Vector3 centre;
  float amplitude = 2.5f;  // world units each side
  float speed = 0.5f;      // playback speed: full swings per second
  float phase = 0;         // radians

 protected:
  void Update() override;
};

}  // namespace WaterHandGame
