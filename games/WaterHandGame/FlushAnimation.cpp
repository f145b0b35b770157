/*
 * The win trigger shows the swirl once, and from then on each frame sets its turn and size from
 * the running time.
 */
#include "games/WaterHandGame/FlushAnimation.h"

#include <algorithm>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"

namespace WaterHandGame {

void FlushAnimation::SetTrigger(const std::string& name) {
  if (name != "win" || flushing) return;
  flushing = true;
  if (engine::GameObject* s = swirl.Get()) s->SetActive(true);
}

void FlushAnimation::Update() {
  engine::GameObject* s = swirl.Get();
  if (!flushing || !s) return;
  elapsed += engine::Time::deltaTime();
  s->transform->SetLocalEulerAngles({0, 0, -540.0f * elapsed});
  // At 1 s k is 0.5; from 1.6 s it stays at 0.2 and never reaches zero.
  const float k = std::max(0.2f, 1.0f - 0.5f * elapsed);  // the swirl shrinks as it drains
  s->transform->SetLocalScale({k, k, k});
}

}  // namespace WaterHandGame
