/*
 * Applies resize steps to one object and tells Game when it reaches normal size.
 */
#include "games/ReSizeGame/ResizeItem.h"

#include <algorithm>
#include <cmath>

#include "games/ReSizeGame/Game.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"

namespace ReSizeGame {

namespace Tweens = engine::Tweens;

void ResizeItem::Start() {
  OnActive(true);
  // Correct objects are set to scale 1 whatever the level says, then drop this component.
  if (!isCorrect) return;
  transform->SetLocalScale({1, 1, 1});
  gameObject->SetLayer(0);
  OnActive(false);
  engine::Object::Destroy(this);
}

void ResizeItem::OnActive(bool isActive) {
  if (engine::GameObject* marker = objAcctive.Get()) marker->SetActive(isActive);
}

void ResizeItem::OnScale(bool isUp) {
  Game* g = GetGame();
  if (!g) return;
  // Read now, also while the previous step's tween is still under way.
  float s = transform->localScale().x + (isUp ? scaleDetal : -scaleDetal);
  // Stops the previous step's tween, which would otherwise keep writing the scale against the new
  // one.
  Tweens::Kill(transform);
  s = std::clamp(s, minScale, maxScale);
  // The snap range is 0.1 to either side: from 1.12, a step down gives 1.07 and snaps to 1.
  if (std::abs(s - 1.0f) <= 2.0f * scaleDetal) {
    Tweens::Scale(transform, 1.0f, Game::STEP_SECONDS);
    g->OnScore();
  } else {
    Tweens::Scale(transform, s, Game::STEP_SECONDS);
  }
}

}  // namespace ReSizeGame
