/*
 * Runs the catch game as a small state machine. Pointer events slide the stack and tilt the plate,
 * while UpdateGame lowers the current item and lets the stack test it. The stack answers through
 * the Notify methods and OnScore, which lead back to SetState, where the next item, the win or the
 * failure sequence starts.
 */
#include "games/PoopFallGame/Game.h"

#include <cmath>

#include "framework/behaviours/Emoji.h"
#include "games/PoopFallGame/HUD.h"
#include "games/PoopFallGame/Stack.h"
#include "games/PoopFallGame/StackItem.h"
#include "games/common/ViewHooks.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/tween/TransformTweens.h"
#include "presentation/sound/SoundSystem.h"

namespace PoopFallGame {

using engine::Vector3;

void Game::BeginGame(bool isRefresh) {
  hud.Reset();
  engine::Ref<Game> self = this;
  // Holds a Ref instead of a bare this, so a view handed over after the controller is gone is
  // simply ignored.
  auto keep = [self](engine::GameObject* view) {
    if (Game* g = self.Get(); g && view) g->hud = view->GetComponent<HUD>();
  };
  // A refresh reuses the view behind the static handle; if that view no longer exists, a new one
  // is pushed.
  engine::GameObject* kept = isRefresh ? LooGames::ViewHooks::ViewOf(hudView) : nullptr;
  if (kept)
    keep(kept);
  else
    hudView = LooGames::ViewHooks::PushForeground(HUD_VIEW, keep);
  Base::BeginGame(isRefresh);
  if (stack && plate) stack->Attach(plate.Get());
  stackItem.Reset();
  // One before the first entry, because SetState advances the index before it spawns.
  itemIndex = -1;
  isTouchInside = false;
  state = State::IDLE;
  lastPos = Vector3::zero();
}

void Game::EndGame(bool isRefresh) {
  hud.Reset();
  if (!isRefresh) {
    LooGames::ViewHooks::Pop(hudView);  // this level's overlay, whatever was pushed over it
    hudView = 0;
  }
  Base::EndGame(isRefresh);
}

StackItem* Game::FallingItem() const {
  StackItem* item = stackItem.Get();
  return item && !item->IsDeleted() ? item : nullptr;
}

void Game::UpdateGame(float dt) {
  Base::UpdateGame(dt);
  if (StackItem* item = FallingItem()) {
    item->UpdateFall(dt);
    if (stack) stack->CheckFallingItem(item);
  }
}

void Game::AddDropItem() {
  if (dropItems.empty()) {
    engine::Log::Error("PoopFallGame: the level has no drop items");
    return;
  }
  // The index is in range because SetState wraps it just before calling this method.
  const DropItem& entry = dropItems[static_cast<size_t>(itemIndex)];
  engine::GameObject* go = engine::Templates::Instantiate(entry.itemTemplate, itemRoot.Get());
  StackItem* item = go ? go->GetComponent<StackItem>() : nullptr;
  if (!item) {
    engine::Log::Error("PoopFallGame: drop template '" + entry.itemTemplate + "' has no StackItem");
    if (go) engine::Object::Destroy(go);
    return;
  }
  stackItem = item;
  AddObject(item);
  item->SetMovementInfo(entry.fallSpeed, entry.slidePingPongRange, entry.slidePingPongSpeed);
  item->Move({0, dropHeight});
  // This call runs inside the SetState that asked for the item. That outer call has already stored
  // its own state, so DROP_ITEM counts as a change and is what remains when both return.
  SetState(State::DROP_ITEM);
}

// Asking for the current state does nothing, so repeated notifications have no second effect.
void Game::SetState(State next) {
  if (next == state) return;
  if (state == State::IDLE)
    if (HUD* h = hud.Get()) h->HideTutorial();
  state = next;
  switch (next) {
    case State::SWITCH_ITEM:
    case State::ITEM_RESET:
      if (dropItems.empty()) {
        engine::Log::Error("PoopFallGame: the level has no drop items");
        return;
      }
      // Cycles through the list: with three entries the index goes -1, 0, 1, 2, 0.
      itemIndex = (itemIndex + 1) % static_cast<int>(dropItems.size());
      AddDropItem();
      break;
    case State::WIN:
      SetWin();
      break;
    case State::LOSE:
      StartCoroutine(FailureSequence());
      break;
    default:
      break;
  }
}

void Game::OnScore() {
  if (ScoreEvent) ScoreEvent->Raise(1);
  _score += 1;
  if (Brivolt::Emoji* e = _emoji.Get()) e->OnRandomHappy();
  if (_score >= CompleteScore) SetState(State::WIN);
}

void Game::OnPointerDown(engine::PointerEventData& data) {
  if (data.pointerId > 0) return;  // only the first finger steers
  if (state == State::IDLE) SetState(State::SWITCH_ITEM);
  lastPos = data.worldPosition;
  isTouchInside = true;
}

void Game::OnPointerEnter(engine::PointerEventData& data) {
  if (data.pointerId > 0) return;
  lastPos = data.worldPosition;
  isTouchInside = true;
}

void Game::OnDrag(engine::PointerEventData& data) {
  if (data.pointerId > 0 || !isTouchInside) return;
  float dx = data.worldPosition.x - lastPos.x;
  // Updated before the state check, so finger travel while no item is falling doesn't add up to a
  // jump later.
  lastPos = data.worldPosition;
  if (state != State::DROP_ITEM) return;
  if (stack) stack->Move(dx);
  if (std::fabs(dx) > TILT_THRESHOLD) SetDirection(dx < 0 ? -1 : 1);
  // The stack has just moved, so contact is tested now instead of at the next update.
  if (StackItem* item = FallingItem())
    if (stack) stack->CheckFallingItem(item);
}

void Game::OnPointerUpOrExit(engine::PointerEventData& data) {
  if (data.pointerId > 0) return;  // a second finger lifting leaves the first one steering
  isTouchInside = false;
  SetDirection(0);
}

void Game::SetDirection(int value) {
  if (value == _direct) return;
  _direct = value;
  // One TiltSequence runs at a time; while it does, changing _direct is enough, since its loop
  // reads the value again.
  if (!isChangeDirection) {
    isChangeDirection = true;
    tiltHandle = StartCoroutine(TiltSequence());
  }
}

// Turns the plate until it matches the latest _direct. For example, 1 turns it to 315 degrees over
// 0.2 s; if _direct is 0 by then, the next pass turns it back, and a flip that came and went
// during the wait is skipped.
engine::Coroutine Game::TiltSequence() {
  while (true) {
    if (_direct == _currentdirection) {
      isChangeDirection = false;
      co_return;
    }
    _currentdirection = _direct;
    float yaw = _currentdirection > 0 ? 315.0f : (_currentdirection < 0 ? 45.0f : 0.0f);
    if (plate) engine::Tweens::LocalRotate(plate->transform, Vector3(0, yaw, 0), TILT_SECONDS);
    co_await engine::WaitSeconds(TILT_SECONDS);
  }
}

engine::Coroutine Game::FailureSequence() {
  if (isChangeDirection) {
    // A running tilt would otherwise go on rotating the plate after the reset below.
    StopCoroutine(tiltHandle);
    isChangeDirection = false;
  }
  if (plate) engine::Tweens::LocalRotate(plate->transform, Vector3(0, 0, 0), 0.1f);
  _currentdirection = 0;
  if (engine::Animator* anim = _animToilet.Get()) anim->SetTrigger("die");
  if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_EXPLODE);
  co_await engine::WaitSeconds(1.0f);
  // References are fetched again after each wait, as their objects may have gone meanwhile.
  if (Brivolt::Emoji* e = _emoji.Get()) e->OnRandomAngry();
  if (engine::Animator* anim = _animToilet.Get()) anim->gameObject->SetActive(false);
  co_await engine::WaitSeconds(0.2f);
  if (engine::Animator* anim = _animToilet.Get()) anim->gameObject->SetActive(true);
  SetState(State::SWITCH_ITEM);
}

}  // namespace PoopFallGame
