#include "games/MemoryGame/DoorItem.h"

#include "framework/game/HapticFeedback.h"
#include "games/MemoryGame/Game.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"

namespace MemoryGame {

void DoorItem::OnCreated() {
  GameItem::OnCreated();
  if (engine::Animator* a = _anim.Get()) a->SetEnabled(false);  // the door stands still until the game starts it
}

void DoorItem::Start() {
  // The level sets the references after creation: the creation rules apply once they are known.
  if (engine::Animator* a = _anim.Get()) a->SetEnabled(false);
  if (engine::GameObject* duck = objDuck.Get()) {
    duck->SetActive(false);
    if (hasBob) duck->SetActive(true);
  }
}

void DoorItem::OnPointerDown(engine::PointerEventData& data) {
  if (data.pointerId > 0) return;  // only the primary pointer plays
  OnClickMe();
}

void DoorItem::OnClickMe() {
  Game* g = GetGame();
  if (!g || !g->IsRegistered(this) || !canTap || !g->IsCantap()) return;
  canTap = false;
  g->SetCantap(false);
  g->OnPick(this);
}

void DoorItem::OnStartAnim() {
  if (engine::Animator* a = _anim.Get()) a->SetEnabled(true);
}

void DoorItem::OnOpen() {
  if (engine::Animator* a = _anim.Get()) a->SetTrigger("open");
  ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::ImpactHeavy);
}

void DoorItem::OnClose() {
  if (engine::Animator* a = _anim.Get()) a->SetTrigger("close");
  ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::ImpactHeavy);
}

}  // namespace MemoryGame
