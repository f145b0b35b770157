/*
 * Passes a visitor's moments in the queue on to its speech bubble. CharacterItem forwards being
 * ready, refused or sent in to SmallEmoji, adding a haptic tick or an animal sound. SmallEmoji
 * picks the icon, starts the pop and makes the shared big face angry.
 */
#include "games/OrganizeGame/CharacterItem.h"

#include "framework/behaviours/Emoji.h"
#include "framework/game/HapticFeedback.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/SpriteRenderer.h"
#include "presentation/sound/SoundSystem.h"

namespace OrganizeGame {

void SmallEmoji::OnShowEmoji(TOILETTYPE type) {
  // The bubble is built inactive, so it is woken before its animator gets the trigger.
  gameObject->SetActive(true);
  const size_t i = static_cast<size_t>(type);
  // A kind beyond the end of the list keeps the previous icon.
  if (engine::SpriteRenderer* r = _emoji.Get(); r && i < _listEmoji.size()) r->sprite = _listEmoji[i];
  if (engine::Animator* a = _anim.Get()) a->SetTrigger("show");
}

void SmallEmoji::OnWrong() {
  if (Brivolt::Emoji* big = _emojiBig.Get()) big->OnRandomAngry();
  BaseGame::HapticFeedback::Generate(BaseGame::UIFeedbackType::ImpactHeavy);
  if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_WHOOP_SMALL_1, SoundIDs::SFX_WHOOP_SMALL_3);
}

void CharacterItem::OnReady() {
  if (SmallEmoji* e = _emoji.Get()) e->OnShowEmoji(_type);
  BaseGame::HapticFeedback::Generate(BaseGame::UIFeedbackType::ImpactLight);
}

void CharacterItem::OnWrong() {
  if (SmallEmoji* e = _emoji.Get()) e->OnWrong();
  // Played on top of the whoop from the bubble.
  if (_type == TOILETTYPE::ANIMAL)
    if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_DUCK_HIT_2, SoundIDs::SFX_DUCK_HIT_3);
}

void CharacterItem::OnDone() {
  if (SmallEmoji* e = _emoji.Get()) e->gameObject->SetActive(false);
}

}  // namespace OrganizeGame
