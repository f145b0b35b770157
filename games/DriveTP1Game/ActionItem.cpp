/*
 * Holds a one-way latch and the effects behind it. OnCreated puts drop and grow items in their
 * waiting places, and OnAction tweens them to their final ones. SwichItem needs no preparation,
 * since it moves another object.
 */
#include "games/DriveTP1Game/ActionItem.h"

#include "framework/game/HapticFeedback.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/Ease.h"
#include "platform/engine/tween/TransformTweens.h"
#include "presentation/sound/SoundSystem.h"

namespace DriveTP1Game {

using engine::Vector3;

void ActionItem::OnActive() {
  if (isActive) return;
  isActive = true;
  OnAction();
}

void DropItem::OnCreated() {
  ActionItem::OnCreated();
  Vector3 p = transform->localPosition();
  // The resting height must be read before the lift: a box built at 0.7 waits at 4.7 and falls
  // back to 0.7.
  startY = p.y;
  p.y = startY + LIFT;
  transform->SetLocalPosition(p);
}

void DropItem::OnAction() {
  engine::Tweens::LocalMoveY(transform, startY, DROP_SECONDS).SetEase(engine::Ease::IN_BOUNCE).OnComplete([] {
    if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_IMPACT_HARD_1, SoundIDs::SFX_IMPACT_HARD_3);
    ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::ImpactHeavy);
  });
}

void GrowItem::OnCreated() {
  ActionItem::OnCreated();
  Vector3 p = transform->localPosition();
  // The built height is overwritten, not remembered; newPos alone decides where the item ends up.
  p.y = HIDDEN_Y;
  transform->SetLocalPosition(p);
}

void GrowItem::OnAction() {
  engine::Tweens::LocalMoveY(transform, newPos, GROW_SECONDS).SetEase(engine::Ease::OUT_BACK);
}

void SwichItem::OnAction() {
  if (engine::Transform* t = objSwichItem.Get()) engine::Tweens::LocalMoveZ(t, newX, SHIFT_SECONDS);
}

}  // namespace DriveTP1Game
