/*
 * Links taps and animation events to the level's Game and moves the parts that snap in. A button
 * records its item in the game before reporting its choice, because the sequences find the item
 * through Game::Item(). The moving parts wait until Game::OnMovingCorrectItem calls OnActive on
 * them.
 */
#include "games/FixItGame/Items.h"

#include "framework/game/HapticFeedback.h"
#include "games/FixItGame/Game.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"
#include "presentation/sound/SoundSystem.h"

namespace FixItGame {

void ButtonClickItem::OnPointerDown(engine::PointerEventData& data) {
  if (data.pointerId > 0) return;  // only the primary pointer plays
  OnClickMe();
}

void ButtonClickItem::OnClickMe() {
  Game* g = GetGame();
  // This check comes before the item is stored; otherwise a late tap would swap the item under a
  // running sequence.
  if (!g || g->isClick) return;
  g->objChooseItem = objItem;
  if (engine::GameObject* item = objItem.Get(); item && g->tffFixedItems.Get())
    item->transform->SetParent(g->tffFixedItems.Get(), true);
  // objChooseItem must be set by now: the levels' overrides start nothing without it.
  g->OnClickButton(isCorrect);
  if (engine::Animator* a = _btnAnim.Get()) a->SetTrigger("active");
  if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_UI_ACCEPT);
}

void CameraShakeAnimation::OnCameraShake() {
  Game* g = GetGame();
  if (!g) return;
  ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::Error);
  g->OnShake();
  if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_IMPACT_HARD_1, SoundIDs::SFX_IMPACT_HARD_3);
}

void CameraShakeAnimation::OnBobJump() {
  if (!GetGame()) return;
  ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::Error);
  if (engine::Animator* a = _bobAnim.Get()) a->SetTrigger("sit");
}

void PositionItem::OnActive(float time) {
  // The flag is not cleared here, so a repeated call can't restart the tween.
  if (isActive) return;
  isActive = true;
  engine::Tweens::LocalMove(transform, correctPos, time);
}

void RotateItem::OnActive(float time) {
  if (isActive) return;
  isActive = true;
  engine::Tweens::LocalRotate(transform, correctRotate, time);
}

}  // namespace FixItGame
