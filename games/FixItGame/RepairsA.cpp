// Air conditioner, electric and fire: their scripted repairs and mishaps.
#include "framework/game/HapticFeedback.h"
#include "games/FixItGame/Repairs.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/scene/Renderer.h"

namespace FixItGame {

using engine::Ease;
using engine::Vector3;
using engine::WaitSeconds;
namespace Tw = engine::Tweens;

void AirConditionerGame::Awake() {
  // The base class does its own setup first.
  Game::Awake();
  if (engine::Renderer* r = _airRender.Get()) _airMat = r->material();
}

void AirConditionerGame::OnWillWin() {
  // Without a chosen item no sequence starts, so the shared step is not reached and the level
  // stays open.
  if (objChooseItem.Get()) StartCoroutine(Win());
}
void AirConditionerGame::OnWillLose() {
  if (objChooseItem.Get()) StartCoroutine(Lose());
}

// Tweens run on their own while the coroutine waits, so each wait sets how much of a movement is
// seen. The shared step comes at 5.7 s and SetWin at 6.7 s; changing one wait shifts everything
// after it.
engine::Coroutine AirConditionerGame::Win() {
  co_await WaitSeconds(0.5f);
  if (engine::Transform* t = Item()) Tw::Move(t, Vector3(4.42f, 2.2f, -0.31f), 0.5f).SetEase(Ease::OUT_CUBIC);
  co_await WaitSeconds(0.5f);
  // The half-second move has just ended, so the item disappears at the unit.
  Hide(Item());
  if (engine::Animator* a = _animBobWin.Get()) a->SetEnabled(true);
  co_await WaitSeconds(2.0f);
  if (engine::Animator* a = _animBob.Get()) a->SetTrigger("jump");
  co_await WaitSeconds(0.2f);
  ShakeHalfSecond();
  ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::Success);
  if (engine::Animator* a = _animDrop.Get()) a->SetTrigger("fixed");
  co_await WaitSeconds(0.5f);
  // Covers an Awake that ran before _airRender was set.
  if (!_airMat)
    if (engine::Renderer* r = _airRender.Get()) _airMat = r->material();
  if (_airMat && correctTexture) _airMat->SetTexture("_MainTex", correctTexture);
  co_await WaitSeconds(1.0f);
  engine::Animator* bob = _animBob.Get();
  if (bob) Tw::Rotate(bob->transform, Vector3(0, 180, 0), 0.5f);
  co_await WaitSeconds(0.5f);
  // Bob is fetched again after each wait, since the object may be gone by then. His current height
  // is kept; only x and z change.
  if ((bob = _animBob.Get())) Tw::Move(bob->transform, Vector3(0, bob->transform->position().y, -2.97f), 0.5f);
  co_await WaitSeconds(0.5f);
  if ((bob = _animBob.Get())) bob->SetTrigger("dance");
  OnMovingCorrectItem(0.5f);
  Game::OnWillWin();
  co_await WaitSeconds(1.0f);
  SetWin();
}

engine::Coroutine AirConditionerGame::Lose() {
  co_await WaitSeconds(0.5f);
  FlyTo(Item(), Vector3(-0.8f, 4, -1.9f), 1.5f);
  co_await WaitSeconds(0.2f);
  // Only 0.2 s of the 0.5 s flight have passed, so the item vanishes on its way.
  Hide(Item());
  Game::OnWillLose();
  co_await WaitSeconds(3.0f);
  if (engine::Animator* a = _animDrop.Get()) a->SetEnabled(false);
  // From here physics moves the drop, and the 2 s wait below gives it time to fall before the
  // level ends.
  if (engine::Rigidbody* drop = _dropAir.Get()) drop->SetKinematic(false);
  co_await WaitSeconds(2.0f);
  SetLose();
}

void ElectricGame::OnWillWin() {
  if (objChooseItem.Get()) StartCoroutine(Win());
}
void ElectricGame::OnWillLose() {
  if (objChooseItem.Get()) StartCoroutine(Lose());
}

engine::Coroutine ElectricGame::Win() {
  co_await WaitSeconds(0.5f);
  FlyTo(Item(), Vector3(1.49f, 1.5f, -3.93f), 1.5f, Vector3(0, 180, 60));
  co_await WaitSeconds(0.5f);
  // Three turns of the tool, each 0.7 s: tilt, return, shake. With the second of lead-in, the
  // shared step comes at 3.1 s and SetWin at 5.1 s.
  for (int i = 0; i < 3; ++i) {
    co_await WaitSeconds(0.2f);
    if (engine::Transform* t = Item()) {
      // The angles are read afresh so that only x changes: it goes to 20 and back to 0, while y
      // and z stay as the flight left them.
      const Vector3 e = t->localEulerAngles();
      Tw::LocalRotate(t, Vector3(20, e.y, e.z), 0.2f).SetEase(Ease::OUT_CUBIC);
    }
    co_await WaitSeconds(0.3f);
    if (engine::Transform* t = Item()) {
      const Vector3 e = t->localEulerAngles();
      Tw::LocalRotate(t, Vector3(0, e.y, e.z), 0.2f).SetEase(Ease::IN_CUBIC);
    }
    co_await WaitSeconds(0.2f);
    ShakeHalfSecond();
  }
  OnMovingCorrectItem(0.5f);
  Game::OnWillWin();
  Hide(Item());
  co_await WaitSeconds(2.0f);
  SetWin();
}

engine::Coroutine ElectricGame::Lose() {
  co_await WaitSeconds(0.5f);
  FlyTo(Item(), Vector3(-3.79f, 1.11f, -2.63f), 2.0f, Vector3(0, 116, 193));
  co_await WaitSeconds(0.5f);
  // The flight takes 0.5 s, so the reaction starts as the item arrives.
  if (engine::Animator* a = _loseAnim.Get()) a->SetTrigger("active");
  co_await WaitSeconds(0.2f);
  Game::OnWillLose();
  co_await WaitSeconds(3.0f);
  SetLose();
}

void FireGame::OnWillWin() {
  if (objChooseItem.Get()) StartCoroutine(Win());
}
void FireGame::OnWillLose() {
  if (objChooseItem.Get()) StartCoroutine(Lose());
}

engine::Coroutine FireGame::Win() {
  // The item does not fly in here; the shared step a second later shows the foam in its place.
  Hide(Item());
  co_await WaitSeconds(1.0f);
  OnMovingCorrectItem(0.5f);
  Game::OnWillWin();
  co_await WaitSeconds(2.5f);
  // The fire burns for 2.5 s under the foam, and the level ends one second after it goes out, 4.5
  // s in all.
  Hide(objFire.Get());
  co_await WaitSeconds(1.0f);
  SetWin();
}

engine::Coroutine FireGame::Lose() {
  co_await WaitSeconds(0.5f);
  if (engine::Transform* t = Item()) {
    Tw::Move(t, Vector3(0.16f, 1.95f, -4.75f), 0.5f).SetEase(Ease::OUT_CUBIC);
    Tw::LocalRotate(t, Vector3(0, 230, 0), 0.5f).SetEase(Ease::OUT_CUBIC);
  }
  // The item sweeps to and fro.
  const float sweep[] = {290, 230, 290, 230};
  // Each 0.5 s turn fits in its 0.6 s step, so one ends before the next begins. The item already
  // faces 230, so the first target is 290.
  for (int i = 0; i < 4; ++i) {
    co_await WaitSeconds(0.6f);
    if (engine::Transform* t = Item()) Tw::LocalRotate(t, Vector3(0, sweep[i], 0), 0.5f).SetEase(Ease::OUT_CUBIC);
    // The mishap shows during the third sweep, about 2.3 s in, while the item is still moving.
    if (i == 2) Game::OnWillLose();
  }
  co_await WaitSeconds(0.6f);
  Hide(Item());
  co_await WaitSeconds(2.0f);
  SetLose();
}

}  // namespace FixItGame
