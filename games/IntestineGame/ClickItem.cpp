/*
 * Turns a tap into one accepted choice, then watches the game for the moment a wrong food should
 * wilt.
 */
#include "games/IntestineGame/ClickItem.h"

#include "games/IntestineGame/Game.h"
#include "games/IntestineGame/MovingItem.h"
#include "platform/engine/anim/Animator.h"

namespace IntestineGame {

void ClickItem::OnPointerDown(engine::PointerEventData& data) {
  if (data.pointerId > 0) return;  // only the primary pointer plays
  OnClickMe();
}

void ClickItem::OnClickMe() {
  Game* g = GetGame();
  if (!g || !g->OnClickMe(isCorrect)) return;
  if (MovingItem* m = _movingPath.Get()) m->OnStartMove();
  isClick = true;
}

void ClickItem::UpdateGame(float /*dt*/) {
  Game* g = GetGame();
  // The move-done flag belongs to the whole game, so isClick keeps untapped foods still, and
  // isComplete lets "die" fire once.
  if (!g || !isClick || !g->GetIsMoveDone() || isCorrect || isComplete) return;
  if (engine::Animator* a = _anim.Get()) a->SetTrigger("die");
  isComplete = true;
}

}  // namespace IntestineGame
