/*
 * Runs a catching game in which one thing falls at a time and a tap closes the hand. The first tap
 * starts the drop loop, whose handle is ShowObject; later taps start HandAction, which either
 * grabs the thing and stops the loop or closes on nothing and lets it run on. The sequences share
 * DropItem, here the reference to the thing now in play. After a catch that does not win, DropItem
 * is emptied before StartDrops starts a new loop.
 */
#include "games/CatchThemGame/Game.h"

#include "framework/behaviours/CameraShake.h"
#include "framework/behaviours/Emoji.h"
#include "framework/game/HapticFeedback.h"
#include "games/CatchThemGame/DropItems.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/sound/SoundSystem.h"

namespace CatchThemGame {

using engine::GameObject;
using engine::Vector3;

void Game::BeginGame(bool isRefresh) {
  Base::BeginGame(isRefresh);
  isReady = isHandAction = isCorrect = false;
  currentPos = 0;
  drops = 0;
  DropItem.Reset();
}

bool Game::IsDirty(const GameObject* thing) const { return thing && thing->GetComponent<PoopItem>() != nullptr; }

// Both ends of the height band count as inside; with nothing in play the answer is no.
bool Game::IsCatchable() const {
  const GameObject* thing = DropItem.Get();
  if (!thing) return false;
  const float y = thing->transform->position().y;
  return y >= MinY && y <= MaxY;
}

void Game::OnTapMe() {
  if (GetRunState() != ::BaseGame::RunState::RUNNING) return;
  if (!isReady) {
    isReady = true;
    if (objTut) objTut->SetActive(false);
    StartDrops();
    return;
  }
  // The flag is set here, before the coroutine starts, and each sequence clears it at its end.
  // After a winning catch it stays set, so further taps do nothing until BeginGame.
  if (isHandAction || isCorrect) return;  // one catch at a time
  isHandAction = true;
  StartCoroutine(HandAction());
}

// Catches the thing in play at whatever height it is, without the test that a tap must pass. It is
// refused while a hand action runs, since both would take hold of the same thing.
void Game::OnCorrect() {
  if (GetRunState() != ::BaseGame::RunState::RUNNING || isCorrect || isHandAction || !DropItem) return;
  isCorrect = true;
  StartCoroutine(CorrectSequence());
}

// Stops the earlier loop first, so two loops never drop things side by side. The place in the list
// lives in currentPos, so a new loop carries on with the next name.
void Game::StartDrops() {
  if (ShowObject) StopCoroutine(ShowObject);
  ShowObject = StartCoroutine(DropSequence());
}

void Game::Shake(float seconds, bool heavy) {
  Brivolt::CameraShake* shake = _shakeCamera.Get();
  if (!shake) return;
  shake->Shake(seconds);
  ::BaseGame::HapticFeedback::Generate(heavy ? ::BaseGame::UIFeedbackType::ImpactHeavy : ::BaseGame::UIFeedbackType::ImpactLight);
  if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_IMPACT_HARD_1, SoundIDs::SFX_IMPACT_HARD_3);
}

engine::Coroutine Game::DropSequence() {
  while (true) {
    co_await engine::WaitSeconds(DelayTime);
    if (objDrops.empty()) co_return;  // rejected at load; nothing to drop
    const std::string& name = objDrops[static_cast<size_t>(currentPos)];
    GameObject* thing = engine::Templates::Instantiate(name, tfDrop.Get());
    // Advanced before the null check, so an unknown name is skipped and the next one tried after
    // another DelayTime. With three names the places run 0, 1, 2, 0.
    currentPos = (currentPos + 1) % static_cast<int>(objDrops.size());
    if (!thing) {
      engine::Log::Error("CatchThemGame: no template '" + name + "'");
      continue;
    }
    ++drops;
    thing->transform->SetLocalPosition(Vector3::zero());
    if (auto* body = thing->GetComponent<engine::Rigidbody>()) body->SetDrag(dropDrag);
    if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_WHOOP_SMALL_1, SoundIDs::SFX_WHOOP_SMALL_4);
    DropItem = thing;
    // Read now, because the thing may be gone once the wait is over.
    const bool dirty = IsDirty(thing);
    // The time a thing has to fall. A catch stops this coroutine, so the lines below run only for
    // a thing nobody caught: a clean one leaves a mess and raises WrongEvent, a dirty one only
    // shakes the camera.
    co_await engine::WaitSeconds(3.0f);
    if (GameObject* missed = DropItem.Get()) engine::Object::Destroy(missed);
    DropItem.Reset();
    if (!dirty) {
      if (GameObject* mess = engine::Templates::Instantiate(objWater, tfWater.Get())) engine::Object::Destroy(mess, 5.0f);
      if (objDuck) StartCoroutine(DuckSequence());
    }
    Shake(0.5f, true);
    co_await engine::WaitSeconds(0.5f);
    if (!dirty && WrongEvent) WrongEvent->Raise(Vector3::zero());
  }
}

engine::Coroutine Game::DuckSequence() {
  GameObject* duck = objDuck.Get();
  if (!duck) co_return;
  engine::Tweens::LocalMoveY(duck->transform, -1.34f, 0.2f);
  co_await engine::WaitSeconds(0.2f);
  if (Brivolt::Emoji* e = _emoji.Get()) e->OnRandomAngry();
  co_await engine::WaitSeconds(1.0f);
  // Looked up again, since the duck may have been destroyed during the waits.
  if (GameObject* d = objDuck.Get()) engine::Tweens::LocalMoveY(d->transform, -2.0f, 0.2f);
}

void Game::Hold(GameObject* thing) {
  // Without its body the thing is no longer moved by physics and stays put in the hand. Release
  // does not give the body back, so afterwards only a tween moves it.
  if (auto* body = thing->GetComponent<engine::Rigidbody>()) engine::Object::Destroy(body);
  thing->transform->SetParent(tfHand.Get(), false);
  thing->transform->SetLocalPosition({HOLD_X, HOLD_Y, HOLD_Z});
  Shake(0.5f, true);
}

void Game::Release(GameObject* thing) { thing->transform->SetParent(transform, true); }

engine::Coroutine Game::HandAction() {
  // A copy of its own: after a failed grab the drop loop runs on and may point DropItem at the
  // next thing during the waits.
  engine::Ref<GameObject> thing = DropItem;
  if (IsCatchable()) {
    // Must come before the waits of the catch, or the loop would destroy the held thing when its
    // three seconds are up.
    if (ShowObject) StopCoroutine(ShowObject);
    if (engine::Animator* hand = _handAnim.Get()) hand->SetTrigger("win");
    Hold(thing.Get());
    co_await CatchSequence(thing, IsDirty(thing.Get()));
    co_return;
  }
  if (engine::Animator* hand = _handAnim.Get()) hand->SetTrigger("active");
  if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_WHOOP_SMALL_1);
  Game* self = this;
  // True once the thing is gone or more than one unit outside the band. With MinY -1 and MaxY 1, a
  // thing at 1.5 keeps the hand closed until it drops below -2, while one at 2.5 ends the wait at
  // once.
  auto away = [self, thing] {
    const GameObject* t = thing.Get();
    if (!t) return true;
    const float y = t->transform->position().y;
    return y > self->MaxY + 1 || y < self->MinY - 1;
  };
  co_await engine::WaitUntil(away);
  co_await engine::WaitSeconds(0.2f);
  if (engine::Animator* hand = _handAnim.Get()) hand->SetTrigger("idle");
  co_await engine::WaitSeconds(0.2f);
  Shake(0.1f, false);
  co_await engine::WaitSeconds(0.3f);
  isHandAction = false;
}

// A clean thing scores at once, but the win is tested a second later. A dirty one scores nothing
// and costs time: the waits add up to 1.8 seconds before the drops start again.
engine::Coroutine Game::CatchSequence(engine::Ref<GameObject> thing, bool dirty) {
  if (!dirty) {
    ++_score;
    if (ScoreEvent) ScoreEvent->Raise(1);
    if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_COLLECT_ITEM_1, SoundIDs::SFX_COLLECT_ITEM_4);
    co_await engine::WaitSeconds(1.0f);
    if (_score >= CompleteScore) {
      SetWin();  // the winning catch stays in the hand
      co_return;
    }
    if (GameObject* t = thing.Get()) {
      Release(t);
      engine::Tweens::LocalMoveY(t->transform, -3.0f, 1.0f);
      // Destroyed after one second, just as the tween that carries it down ends.
      engine::Object::Destroy(t, 1.0f);
    }
    DropItem.Reset();
    if (engine::Animator* hand = _handAnim.Get()) hand->SetTrigger("idle");
    isHandAction = false;
    StartDrops();
    co_return;
  }
  co_await engine::WaitSeconds(0.3f);
  if (GameObject* t = thing.Get()) {
    // Released first, because OnStartColor hangs the splash on the thing's current parent, which
    // would otherwise be the hand.
    Release(t);
    if (PoopItem* poop = t->GetComponent<PoopItem>()) poop->OnStartColor();
  }
  DropItem.Reset();
  co_await engine::WaitSeconds(0.2f);
  if (engine::Animator* hand = _handAnim.Get()) hand->SetTrigger("idle");
  co_await engine::WaitSeconds(0.3f);
  if (GameObject* t = thing.Get()) engine::Object::Destroy(t, 0.3f);
  isHandAction = false;
  co_await engine::WaitSeconds(1.0f);
  StartDrops();
}

// Follows the clean branch of CatchSequence, but guarded by isCorrect instead of isHandAction and
// without asking whether the thing is dirty.
engine::Coroutine Game::CorrectSequence() {
  engine::Ref<GameObject> thing = DropItem;
  if (ShowObject) StopCoroutine(ShowObject);
  if (engine::Animator* hand = _handAnim.Get()) hand->SetTrigger("win");
  if (GameObject* t = thing.Get()) Hold(t);
  ++_score;
  if (ScoreEvent) ScoreEvent->Raise(1);
  co_await engine::WaitSeconds(1.0f);
  if (_score >= CompleteScore) {
    SetWin();
    co_return;
  }
  if (GameObject* t = thing.Get()) {
    Release(t);
    engine::Tweens::LocalMoveY(t->transform, -3.0f, 1.0f);
    engine::Object::Destroy(t, 1.0f);
  }
  DropItem.Reset();
  if (engine::Animator* hand = _handAnim.Get()) hand->SetTrigger("idle");
  isCorrect = false;
  StartDrops();
}

void TapSurface::OnPointerDown(engine::PointerEventData& data) {
  // Ids of zero and below pass, so -1 plays as well as 0, while a second finger with id 1 is
  // ignored.
  if (data.pointerId > 0) return;  // only the primary pointer plays
  if (Game* g = game.Get()) g->OnTapMe();
}

}  // namespace CatchThemGame
