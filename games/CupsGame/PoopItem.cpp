/*
 * Turns what the poop touches into sounds and an outcome. Solid and trigger contacts both end in
 * OnContact, which matches the other object's name, tells the game, and then has the poop removed
 * after a short delay.
 */
#include "games/CupsGame/PoopItem.h"

#include <algorithm>
#include <cctype>

#include "framework/game/HapticFeedback.h"
#include "games/CupsGame/Game.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "presentation/sound/SoundSystem.h"

namespace CupsGame {

void PoopItem::OnTriggerEnter(engine::Collider& other) { OnContact(other.gameObject->name); }

void PoopItem::OnContact(const std::string& otherName) {
  Game* g = GetGame();
  if (!g) return;
  BaseGame::HapticFeedback::Generate(BaseGame::UIFeedbackType::ImpactLight);
  std::string name = otherName;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  SoundSystem* s = SoundSystem::Instance();
  if (name.find("toilet") != std::string::npos && s) s->PlaySFX(SoundIDs::SFX_SPLASH);
  // Tested before the floor, so a name holding both words would win. ToiletBowlLeft matches only
  // the toilet test: it splashes and the poop lives on.
  if (name.find("win") != std::string::npos) {
    g->OnWillWin();
    DestroyLater();
    if (s) s->PlayRandomSFX(SoundIDs::SFX_COLLECT_ITEM_1, SoundIDs::SFX_COLLECT_ITEM_3);
  } else if (name.find("floor") != std::string::npos) {
    g->OnFloor();
    DestroyLater();
  }
}

// Contacts can go on during the delay; dying keeps them from queuing a second removal. The Ref
// makes the callback skip an object that is already gone.
void PoopItem::DestroyLater() {
  if (dying) return;
  dying = true;
  Game* g = GetGame();
  engine::Ref<engine::GameObject> self(gameObject);
  if (g)
    g->Invoke(
        [self] {
          if (engine::GameObject* go = self.Get()) engine::Object::Destroy(go);
        },
        DESTROY_SECONDS);
}

}  // namespace CupsGame
