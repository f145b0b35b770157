/*
 * Turns one button tap into the level's outcome. OnClickButton takes the first choice, calls the
 * virtual win or lose step, then hides the button row and starts the camera's rise. A level's
 * override runs its own timed sequence and calls the step defined here at its chosen moment;
 * isComplete lets just one outcome through. The helpers at the end serve those sequences and
 * accept null, so a sequence can pass Item() straight in.
 */
#include "games/FixItGame/Game.h"

#include "framework/behaviours/CameraShake.h"
#include "framework/game/HapticFeedback.h"
#include "games/FixItGame/Items.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"

namespace FixItGame {

using engine::Vector3;

void Game::OnClickButton(bool isCorrect) {
  // Nothing in this class clears isClick, so a second tap can neither start another sequence nor
  // change the outcome.
  if (isClick) return;
  isClick = true;
  ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::ImpactHeavy);
  if (isCorrect) {
    OnWillWin();
  } else {
    OnWillLose();
  }
  engine::GameObject* buttons = objButtons.Get();
  // A level without a button row stops here and so skips the camera's rise as well.
  if (!buttons) return;
  buttons->SetActive(false);
  // The camera shake is optional: without one there is nothing to hold still or raise.
  if (Brivolt::CameraShake* shake = cameraShake.Get()) {
    shake->SetEnabled(false);
    StartCoroutine(RiseSequence());
  }
}

engine::Coroutine Game::RiseSequence() {
  co_await engine::WaitSeconds(0.5f);
  if (Brivolt::CameraShake* shake = cameraShake.Get()) {
    engine::Transform* t = shake->transform;
    // The target is relative to the camera's height at this moment: from a local y of 2.2 it ends
    // at 4.2.
    engine::Tweens::LocalMoveY(t, t->localPosition().y + 2.0f, 0.5f);
  }
}

void Game::OnWillWin() {
  // The flag is shared with OnWillLose, so whichever step comes first blocks the other.
  if (isComplete) return;
  isComplete = true;
  if (engine::Animator* a = _animController.Get()) a->SetTrigger("win");
  // Hiding comes before showing, so an object listed in both ends up visible.
  for (auto& o : objsWinHide)
    if (engine::GameObject* go = o.Get()) go->SetActive(false);
  for (auto& o : objsWinShow)
    if (engine::GameObject* go = o.Get()) go->SetActive(true);
}

void Game::OnWillLose() {
  if (isComplete) return;
  isComplete = true;
  if (engine::Animator* a = _animController.Get()) {
    a->SetTrigger("lose");
    a->SetTrigger("win");
  }
  for (auto& o : objsLoseHide)
    if (engine::GameObject* go = o.Get()) go->SetActive(false);
  for (auto& o : objsLoseShow)
    if (engine::GameObject* go = o.Get()) go->SetActive(true);
}

void Game::OnMovingCorrectItem(float time) {
  engine::Transform* fixed = tffFixedItems.Get();
  if (!fixed) return;
  for (MovingItem* m : fixed->gameObject->GetComponentsInChildren<MovingItem>(false)) m->OnActive(time);
}

void Game::OnShake() {
  Brivolt::CameraShake* shake = cameraShake.Get();
  if (!shake) return;
  // OnClickButton switches the component off, so it is enabled again before shaking.
  shake->SetEnabled(true);
  shake->Shake(0.3f);
}

void Game::ShakeHalfSecond() {
  if (Brivolt::CameraShake* shake = cameraShake.Get()) shake->Shake(0.5f);
}

engine::Transform* Game::Item() const {
  engine::GameObject* go = objChooseItem.Get();
  return go ? go->transform : nullptr;
}

void Game::FlyTo(engine::Transform* t, Vector3 world, float scale, Vector3 euler) {
  if (!t) return;
  // The shorter overload moves and scales; the rotation below runs alongside for the same half
  // second.
  FlyTo(t, world, scale);
  engine::Tweens::LocalRotate(t, euler, 0.5f).SetEase(engine::Ease::OUT_CUBIC);
}

void Game::FlyTo(engine::Transform* t, Vector3 world, float scale) {
  if (!t) return;
  engine::Tweens::Move(t, world, 0.5f).SetEase(engine::Ease::OUT_CUBIC);
  engine::Tweens::Scale(t, scale, 0.5f).SetEase(engine::Ease::OUT_CUBIC);
}

void Game::Hide(engine::GameObject* go) {
  if (go) go->SetActive(false);
}

void Game::Hide(engine::Transform* t) {
  if (t) t->gameObject->SetActive(false);
}

}  // namespace FixItGame
