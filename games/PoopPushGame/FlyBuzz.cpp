/*
 * Recomputes each fly's world position, rotation and scale in LateUpdate, on a ring above the
 * ball, so the ball's own spin does not carry them round.
 */
#include "games/PoopPushGame/FlyBuzz.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/render/scene/Camera.h"

namespace PoopPushGame {

void FlyBuzz::LateUpdate() {
  phase += engine::Time::deltaTime() * turnsPerSecond * 6.2832f;
  const float r = radius * transform->lossyScale().x;
  const engine::Vector3 centre = transform->position();
  const engine::Camera* camera = engine::Camera::main();
  for (size_t i = 0; i < flies.size(); ++i) {
    engine::Transform* fly = flies[i].Get();
    if (!fly) continue;
    // Spreads the flies evenly round the circle: two of them sit half a turn apart.
    const float a = phase + 6.2832f * static_cast<float>(i) / static_cast<float>(flies.size());
    const float orbit = r * 0.8f + 0.15f;
    fly->SetPosition(centre + engine::Vector3(std::cos(a) * orbit, r + 0.25f + 0.08f * std::sin(a * 3), std::sin(a) * orbit));
    // Facing the camera at one size, however big the ball has grown.
    fly->SetRotation(camera ? camera->transform->rotation() : engine::Quaternion::identity());
    // Cancels the ball's scale, giving 0.5 at scale 2; the floor of 0.01 avoids dividing by zero.
    fly->SetLocalScale(engine::Vector3::one() / std::max(0.01f, transform->lossyScale().x));
  }
}

}  // namespace PoopPushGame
