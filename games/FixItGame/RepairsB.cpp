// Oven, screen, toilet and vacuum: their scripted repairs and mishaps.
#include "games/FixItGame/Repairs.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/render/scene/Renderer.h"
#include "presentation/sound/SoundSystem.h"

namespace FixItGame {

using engine::Ease;
using engine::Vector3;
using engine::WaitSeconds;
namespace Tw = engine::Tweens;

namespace {
// The animators come from references that may be empty, so a missing one skips its effect and the
// sequence carries on.
void Enable(engine::Animator* a) {
  if (a) a->SetEnabled(true);
}
// Turns the local x angle, keeping the others.
void TurnX(engine::Transform* t, float x, float seconds, Ease ease) {
  if (!t) return;
  // The angles are read when the turn starts, so y and z end where they stood at that moment, even
  // if an earlier tween had moved them.
  const Vector3 e = t->localEulerAngles();
  Tw::LocalRotate(t, Vector3(x, e.y, e.z), seconds).SetEase(ease);
}
void TurnZ(engine::Transform* t, float z, float seconds) {
  if (!t) return;
  const Vector3 e = t->localEulerAngles();
  Tw::LocalRotate(t, Vector3(e.x, e.y, z), seconds).SetEase(Ease::OUT_CUBIC);
}
}  // namespace

// Starts the sequence only when an item was chosen. The base handler is held back: the coroutine
// calls it midway, once the repair has been shown. The other games here follow the same pattern.
void OvenGame::OnWillWin() {
  if (objChooseItem.Get()) StartCoroutine(Win());
}
void OvenGame::OnWillLose() {
  if (objChooseItem.Get()) StartCoroutine(Lose());
}

// The waits set the timeline, since the tweens and shakes run on their own meanwhile: 0.5 + 0.5 +
// 1, 2.5 for the shakes, then 1 + 1 + 2 make about 8.5 seconds before SetWin. A longer tween needs
// a longer wait to cover it.
engine::Coroutine OvenGame::Win() {
  co_await WaitSeconds(0.5f);
  FlyTo(Item(), Vector3(-2.43f, 1.38f, -4.29f), 5.0f, Vector3(0, 35, 90));
  co_await WaitSeconds(0.5f);
  if (engine::Animator* duck = _duckAnim.Get()) {
    duck->SetEnabled(true);
    duck->SetTrigger("hit");
  }
  co_await WaitSeconds(1.0f);
  for (int i = 0; i < 3; ++i) {
    ShakeHalfSecond();
    co_await WaitSeconds(i < 2 ? 1.0f : 0.5f);
  }
  OnMovingCorrectItem(0.5f);
  // The qualified name reaches the base handler. A plain OnWillWin() would call this class's own
  // override and start a second sequence.
  Game::OnWillWin();
  Hide(Item());
  co_await WaitSeconds(1.0f);
  Enable(_OvenOpen.Get());
  co_await WaitSeconds(1.0f);
  Enable(_winloseAnim.Get());
  co_await WaitSeconds(2.0f);
  SetWin();
}

// Losing takes 0.5 + 0.5, three rounds of 0.7, then 0.2 + 1 + 1 + 1, about 6.3 seconds in all
// before SetLose.
engine::Coroutine OvenGame::Lose() {
  co_await WaitSeconds(0.5f);
  FlyTo(Item(), Vector3(3.6f, 3.8f, -0.62f), 2.0f, Vector3(0, 90, 0));
  co_await WaitSeconds(0.5f);
  for (int i = 0; i < 3; ++i) {
    co_await WaitSeconds(0.2f);
    TurnX(Item(), 10, 0.2f, Ease::OUT_CUBIC);
    co_await WaitSeconds(0.3f);
    // The first turn takes 0.2 seconds of a 0.3 second wait, so it has finished before this one
    // starts from 10 towards 340; the shake then lands as this turn ends.
    TurnX(Item(), 340, 0.2f, Ease::IN_CUBIC);
    co_await WaitSeconds(0.2f);
    ShakeHalfSecond();
  }
  co_await WaitSeconds(0.2f);
  Hide(Item());
  Game::OnWillLose();
  co_await WaitSeconds(1.0f);
  Enable(_OvenOpen.Get());
  co_await WaitSeconds(1.0f);
  Enable(_winloseAnim.Get());
  co_await WaitSeconds(1.0f);
  SetLose();
}

void ScreenGame::Awake() {
  Game::Awake();
  // Kept so that the coroutines can swap the texture; if no renderer is there yet, Win and Lose
  // each try again before using the material.
  if (engine::Renderer* r = screenRenderer.Get()) material = r->material();
}

void ScreenGame::OnWillWin() {
  if (objChooseItem.Get()) StartCoroutine(Win());
}
void ScreenGame::OnWillLose() {
  if (objChooseItem.Get()) StartCoroutine(Lose());
}

engine::Coroutine ScreenGame::Win() {
  if (!material)
    if (engine::Renderer* r = screenRenderer.Get()) material = r->material();
  if (material && winTexture) material->SetTexture("_MainTex", winTexture);
  co_await WaitSeconds(0.5f);
  FlyTo(Item(), Vector3(-0.44f, 4, -1.52f), 1.5f, Vector3(0, 270, 0));
  co_await WaitSeconds(0.5f);
  Enable(_winAnimFace.Get());
  if (engine::Transform* t = Item()) Tw::LocalMoveX(t, 0.5f, 0.1f).SetEase(Ease::OUT_CUBIC);
  co_await WaitSeconds(0.1f);
  Hide(Item());
  co_await WaitSeconds(1.1f);
  if (engine::Animator* a = _animScreen.Get()) a->SetTrigger("active");
  OnMovingCorrectItem(0.5f);
  Game::OnWillWin();
  co_await WaitSeconds(1.0f);
  SetWin();
}

engine::Coroutine ScreenGame::Lose() {
  co_await WaitSeconds(0.5f);
  if (!material)
    if (engine::Renderer* r = screenRenderer.Get()) material = r->material();
  if (material && loseTexture) material->SetTexture("_MainTex", loseTexture);
  FlyTo(Item(), Vector3(0.92f, 1, -1.9f), 1.5f, Vector3(270, 60, 90));
  co_await WaitSeconds(0.5f);
  // Each round lifts the item to y 4 and drops it to 1, while the object in objPC tips back 2
  // degrees and then on to 10 * i + 5: 5, 15 and 25. In the second round, for example, it goes
  // from 5 to 3 and then to 15.
  for (int i = 0; i < 3; ++i) {
    co_await WaitSeconds(0.2f);
    if (engine::Transform* t = Item()) Tw::LocalMoveY(t, 4, 0.2f).SetEase(Ease::OUT_CUBIC);
    co_await WaitSeconds(0.3f);
    engine::GameObject* pc = objPC.Get();
    if (pc) TurnZ(pc->transform, pc->transform->localEulerAngles().z - 2, 0.2f);
    if (engine::Transform* t = Item()) Tw::LocalMoveY(t, 1, 0.2f).SetEase(Ease::IN_CUBIC);
    co_await WaitSeconds(0.2f);
    // Fetched again, because the coroutine was suspended in between and the object may have gone.
    if ((pc = objPC.Get())) TurnZ(pc->transform, 10.0f * static_cast<float>(i) + 5, 0.2f);
    ShakeHalfSecond();
  }
  if (engine::GameObject* pc = objPC.Get()) {
    // The turn and the slide both last as long as the wait below, so objPC is hidden just as they
    // end.
    TurnZ(pc->transform, 120, 0.2f);
    Tw::LocalMoveX(pc->transform, -6, 0.2f).SetEase(Ease::OUT_CUBIC);
  }
  co_await WaitSeconds(0.2f);
  Hide(Item());
  Hide(objPC.Get());
  Game::OnWillLose();
  if (engine::Animator* a = _animScreen.Get()) a->SetTrigger("active");
  co_await WaitSeconds(2.0f);
  SetLose();
}

void ToiletGame::OnWillWin() {
  if (objChooseItem.Get()) StartCoroutine(Win());
}
void ToiletGame::OnWillLose() {
  if (objChooseItem.Get()) StartCoroutine(Lose());
}

engine::Coroutine ToiletGame::Win() {
  // The parent is set first, since the position and angles that follow are relative to it.
  if (engine::Transform* t = Item()) {
    t->SetParent(tfDuckPosition.Get(), false);
    t->SetLocalPosition({-0.04f, 0.82f, -1});
    t->SetLocalEulerAngles(Vector3::zero());
  }
  co_await WaitSeconds(0.5f);
  if (engine::Transform* t = Item()) {
    t->SetLocalEulerAngles(Vector3::zero());
    t->SetLocalScale(Vector3::one() * 3.5f);
  }
  if (engine::Animator* a = _winloseAnim.Get()) a->SetTrigger("win");
  co_await WaitSeconds(3.0f);
  Game::OnWillWin();
  co_await WaitSeconds(0.5f);
  Hide(objWater.Get());
  SetWin();
}

engine::Coroutine ToiletGame::Lose() {
  if (engine::Transform* t = Item()) {
    t->SetParent(tfBobPosition.Get(), false);
    t->SetLocalPosition(Vector3::zero());
    t->SetLocalEulerAngles(Vector3::zero());
    t->SetLocalScale(Vector3::one() * 2.5f);
  }
  co_await WaitSeconds(0.2f);
  if (engine::Transform* t = Item()) t->SetLocalEulerAngles(Vector3::zero());
  if (engine::Animator* a = _winloseAnim.Get()) a->SetTrigger("lose");
  Game::OnWillLose();
  if (engine::GameObject* w = objWater.Get()) Tw::Scale(w->transform, 0.0f, 0.5f);
  co_await WaitSeconds(0.5f);
  if (engine::GameObject* w = objWater.Get()) Tw::LocalMoveY(w->transform, 0, 0.1f);
  co_await WaitSeconds(1.0f);
  // The move takes 1 second of the 1.2 second wait below, so it is over before SetLose.
  if (engine::GameObject* e = EndItem.Get()) Tw::LocalMoveY(e->transform, 50, 1.0f);
  if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_IMPACT_HARD_1, SoundIDs::SFX_IMPACT_HARD_3);
  if (engine::GameObject* b = objBrown.Get()) b->SetActive(true);
  co_await WaitSeconds(1.2f);
  SetLose();
}

void VacuumGame::OnWillWin() {
  if (objChooseItem.Get()) StartCoroutine(Win());
}
void VacuumGame::OnWillLose() {
  if (objChooseItem.Get()) StartCoroutine(Lose());
}

engine::Coroutine VacuumGame::Win() {
  co_await WaitSeconds(0.5f);
  FlyTo(Item(), Vector3(-2.74f, 1.5f, -4.85f), 1.5f, Vector3(180, 300, 0));
  co_await WaitSeconds(0.5f);
  if (engine::Transform* t = Item()) Tw::Move(t, Vector3(-0.61f, 1.5f, -1.92f), 0.2f).SetEase(Ease::OUT_CUBIC);
  co_await WaitSeconds(0.2f);
  ShakeHalfSecond();
  co_await WaitSeconds(1.0f);
  Hide(Item());
  OnMovingCorrectItem(0.5f);
  Game::OnWillWin();
  // The duck's three legs last 3, 0.5 and 3 seconds, each followed by a wait of equal length, so
  // no two tweens pull at it at once. The base handler has already run by then, 6.5 seconds ahead
  // of SetWin.
  if (engine::GameObject* d = objDuck.Get()) Tw::LocalMoveZ(d->transform, -5, 3.0f);
  co_await WaitSeconds(3.0f);
  if (engine::GameObject* d = objDuck.Get()) Tw::Rotate(d->transform, Vector3(0, 315, 0), 0.5f);
  co_await WaitSeconds(0.5f);
  if (engine::GameObject* d = objDuck.Get()) Tw::Move(d->transform, Vector3(-4.5f, 0, -0.5f), 3.0f);
  co_await WaitSeconds(3.0f);
  SetWin();
}

engine::Coroutine VacuumGame::Lose() {
  co_await WaitSeconds(0.5f);
  FlyTo(Item(), Vector3(0.22f, 0, -4.71f), 1.5f, Vector3(0, 0, 0));
  co_await WaitSeconds(0.5f);
  if (engine::Transform* t = Item()) Tw::LocalMoveZ(t, -1.63f, 0.2f).SetEase(Ease::OUT_CUBIC);
  co_await WaitSeconds(0.2f);
  ShakeHalfSecond();
  // The mishap builds up: smoke with the first shake, objEplode a second later, then fire with the
  // second shake another half second on.
  if (engine::GameObject* s = objSmoke.Get()) s->SetActive(true);
  co_await WaitSeconds(1.0f);
  if (engine::GameObject* e = objEplode.Get()) e->SetActive(true);
  co_await WaitSeconds(0.5f);
  ShakeHalfSecond();
  if (engine::GameObject* f = objFire.Get()) f->SetActive(true);
  Game::OnWillLose();
  co_await WaitSeconds(2.0f);
  SetLose();
}

}  // namespace FixItGame
