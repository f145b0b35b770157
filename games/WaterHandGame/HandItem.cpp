/*
 * Turns the hand's physics contacts into one call of Game::OnWillWin. The name of the first object
 * touched decides, so renaming a collider can change the result.
 */
#include "games/WaterHandGame/HandItem.h"

#include <algorithm>
#include <cctype>

#include "framework/game/HapticFeedback.h"
#include "games/WaterHandGame/Game.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/sound/SoundSystem.h"

namespace WaterHandGame {

bool HandItem::IsButton(const std::string& name) {
  std::string lower = name;
  // The unsigned char matters: std::tolower has undefined behaviour for negative values, which
  // plain char can hold for non-ASCII bytes.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("button") != std::string::npos;
}

void HandItem::OnCollisionEnter(const engine::Collision& collision) {
  Game* g = GetGame();
  if (!g) return;  // not registered with the controller
  BaseGame::HapticFeedback::Generate(BaseGame::UIFeedbackType::ImpactLight);
  if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_IMPACT_SOFT_1);
  if (isTouch) return;
  isTouch = true;
  if (IsButton(collision.otherName)) {
    // Without its body the hand no longer falls and rests on the button until it is destroyed.
    if (auto* body = GetComponent<engine::Rigidbody>()) engine::Object::Destroy(body);
    // Held as a Ref and checked again later, since the hand may be gone before the delay ends.
    engine::Ref<engine::GameObject> self(gameObject);
    g->Invoke(
        [self] {
          if (engine::GameObject* go = self.Get()) engine::Object::Destroy(go);
        },
        Game::HAND_DESTROY_SECONDS);
    g->OnWillWin(true);
  } else {
    g->OnWillWin(false);
  }
}

}  // namespace WaterHandGame
