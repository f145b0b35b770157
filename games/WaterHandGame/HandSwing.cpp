#include "games/WaterHandGame/HandSwing.h"

#include <cmath>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"

namespace WaterHandGame {

void HandSwing::Update() {
  phase += 2.0f * 3.14159265f * speed * engine::Time::deltaTime();
  const float s = std::sin(phase);
  transform->SetPosition(centre + engine::Vector3(amplitude * s, 0, 0));
  transform->SetEulerAngles({0, 0, -12.0f * s});  // tilt with the sway, like a hand on a string
}

}  // namespace WaterHandGame
