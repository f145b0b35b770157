/*
 * Eases the camera toward a place derived from the stack's height and the rig's x.
 */
#include "games/SurfGame/StackCamera.h"

#include <algorithm>

#include "games/SurfGame/Character.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"

namespace SurfGame {

void StackCamera::LateUpdate() {
  Character* c = character.Get();
  if (!c) return;
  const float h = c->toiletHeight * static_cast<float>(std::max(0, c->Count() - 1));
  // With three toilets of 3.2, h is 6.4, so the goal lies 4.8 higher and 3.52 further back.
  engine::Vector3 want = rest + engine::Vector3(c->transform->position().x * followX, h * 0.75f, -h * 0.55f);
  const float k = std::min(1.0f, engine::Time::deltaTime() * 4.0f);
  transform->SetPosition(engine::Vector3::Lerp(transform->position(), want, k));
}

}  // namespace SurfGame
