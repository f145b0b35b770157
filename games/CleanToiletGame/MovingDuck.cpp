/*
 * Filters trigger contacts by object name and answers a splash with face, haptic and sound; a
 * coroutine then reopens the gate that isWaiting closes.
 */
#include "games/CleanToiletGame/MovingDuck.h"

#include "framework/behaviours/Emoji.h"
#include "framework/game/HapticFeedback.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "presentation/sound/SoundSystem.h"

namespace CleanToiletGame {

void MovingDuck::OnTriggerStay(engine::Collider& other) { React(other.gameObject->name); }

void MovingDuck::React(const std::string& otherName) {
  std::string lower = otherName;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // The name was lowered first, so "WaterSplash" matches too. Contacts during the wait are
  // dropped, not queued.
  if (lower.find("splash") == std::string::npos || isWaiting) return;
  // Set before the coroutine starts, because the contact is reported again while it lasts.
  isWaiting = true;
  if (_emoji) _emoji->OnRandomAngry();
  BaseGame::HapticFeedback::Generate(BaseGame::UIFeedbackType::ImpactHeavy);
  if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_DUCK_HIT_2, SoundIDs::SFX_DUCK_HIT_3);
  StartCoroutine(WaitAgain());
}

engine::Coroutine MovingDuck::WaitAgain() {
  co_await engine::WaitSeconds(REACT_GAP);
  isWaiting = false;
}

}  // namespace CleanToiletGame
