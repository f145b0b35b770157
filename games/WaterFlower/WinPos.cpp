/*
 * Shows the outcome at the goal: animation, effect and face. BeginGame must run first to find the
 * character, or the face stays unchanged; any other part that is absent is skipped.
 */
#include "games/WaterFlower/WinPos.h"

#include "framework/behaviours/CharacterPrefab.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"

namespace WaterFlower {

void WinPos::BeginGame() {
  GameItem::BeginGame();
  // Relies on the character sharing an object with the animator.
  if (engine::Animator* a = _bobAnim.Get()) character = a->GetComponent<Brivolt::CharacterPrefab>();
}

void WinPos::OnWin() {
  if (engine::Animator* a = _bobAnim.Get()) a->SetTrigger("win");
  if (engine::GameObject* o = objWin.Get()) o->SetActive(true);
  if (Brivolt::CharacterPrefab* c = character.Get()) c->SetFace(Brivolt::FaceID::HAPPY);
}

void WinPos::OnLose() {
  if (engine::Animator* a = _bobAnim.Get()) a->SetTrigger("lose");
  if (engine::GameObject* o = objLose.Get()) o->SetActive(true);
  if (Brivolt::CharacterPrefab* c = character.Get()) c->SetFace(Brivolt::FaceID::SAD);
}

}  // namespace WaterFlower
