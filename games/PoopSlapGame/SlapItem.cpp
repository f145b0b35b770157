/*
 * Counts a character's slaps down and keeps its number, bar and animation in step. BeginGame
 * records the full count, OnUpdateTap takes one slap, and the last slap passes through OnSwipe,
 * which reports the score to Game.
 */
#include "games/PoopSlapGame/SlapItem.h"

#include <string>

#include "games/PoopSlapGame/Game.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/render/scene/TextMesh.h"

namespace PoopSlapGame {

void SlapItem::BeginGame() {
  GameItem::BeginGame();
  maxTap = TimeTap;
  if (engine::TextMesh* t = lTextNumber.Get()) t->text = std::to_string(TimeTap);
  if (engine::Transform* fill = movingProgress.Get()) {
    engine::Vector3 p = fill->localPosition();
    // The offset runs from 0 (full) to DETALX (empty): with 3 of 4 slaps left it is -2.55 + 1.9125
    // = -0.6375.
    p.x = maxTap > 0 ? DETALX - DETALX * (static_cast<float>(TimeTap) / static_cast<float>(maxTap)) : DETALX;
    fill->SetLocalPosition(p);
  }
}

void SlapItem::OnMyTurn() {
  if (engine::Animator* a = _handAnimator.Get()) a->SetTrigger("turn");
}

void SlapItem::OnUpdateTap(bool isRight) {
  Game* g = GetGame();
  if (!g || g->GetRunState() != BaseGame::RunState::RUNNING) return;
  const int t = TimeTap;
  TimeTap = t - 1;
  // On the last slap OnSwipe sets TimeTap to -1 before the lines below read it, so the number is
  // hidden.
  if (t <= 1) {
    OnSwipe(isRight);
  } else if (engine::Animator* a = _handAnimator.Get()) {
    a->SetTrigger(isRight ? "slap" : "slap_left");
  }
  if (engine::TextMesh* text = lTextNumber.Get()) {
    text->text = std::to_string(TimeTap);
    text->gameObject->SetActive(TimeTap > 0);
  }
  // maxTap is at least 1: the content is checked at load.
  const float left = maxTap > 0 ? static_cast<float>(TimeTap) / static_cast<float>(maxTap) : 0.0f;
  if (engine::Transform* fill = movingProgress.Get()) engine::Tweens::LocalMoveX(fill, DETALX - DETALX * left, 0.1f);
}

void SlapItem::OnSwipe(bool isRight) {
  if (engine::Animator* a = _handAnimator.Get()) a->SetTrigger(isRight ? "out" : "out_left");
  // Set before OnScore, so IsSwipe() already holds when Game is told.
  TimeTap = -1;
  if (Game* g = GetGame()) g->OnScore();
  if (engine::GameObject* bar = objProgress.Get()) bar->SetActive(false);
}

}  // namespace PoopSlapGame
