/*
 * Runs the queue as two coroutines that hand over through currentPos and waitTurn. QueueSequence
 * brings the next visitor forward, sets waitTurn and idles; the touch handlers judge the swipe,
 * and a correct one starts SendSequence, which advances currentPos and clears waitTurn so that the
 * queue moves again. Setup has to run before BeginGame because it fills _listChars, and an empty
 * list counts as won.
 */
#include "games/OrganizeGame/Game.h"

#include "framework/behaviours/CameraShake.h"
#include "games/OrganizeGame/CharacterItem.h"
#include "games/OrganizeGame/ToiletItem.h"
#include "platform/engine/Random.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"

namespace OrganizeGame {

using engine::Vector3;

void Game::Setup() {
  if (ToiletItem* t = toilet1.Get()) t->SetTexture(_levelData.type1);
  if (ToiletItem* t = toilet2.Get()) t->SetTexture(_levelData.type2);
  _listChars.clear();
  if (engine::Transform* players = tfPlayers.Get())
    for (int i = 0; i < players->childCount(); ++i)
      if (auto* c = players->GetChild(i)->gameObject->GetComponent<CharacterItem>()) _listChars.push_back(c);
  for (size_t i = 0; i < _listChars.size(); ++i) {
    CharacterItem* c = _listChars[i].Get();
    // Queue order is child order: visitors start at z 3, 4.5, 6 and so on, slightly off the centre
    // line until they reach the front.
    c->transform->SetLocalPosition({engine::Random::Range(-0.5f, 0.5f), 0, 3 + 1.5f * static_cast<float>(i)});
    if (engine::Animator* a = c->_anim.Get()) a->SetSpeed(engine::Random::Range(0.8f, 1.0f));
  }
  if (engine::GameObject* tut = objTut.Get()) tut->SetActive(false);
  ShowArrows(false, false);
}

void Game::BeginGame(bool isRefresh) {
  Base::BeginGame(isRefresh);
  StartCoroutine(QueueSequence());
}

CharacterItem* Game::Front() const {
  if (currentPos < 0 || currentPos >= static_cast<int>(_listChars.size())) return nullptr;
  return _listChars[static_cast<size_t>(currentPos)].Get();
}

engine::Coroutine Game::QueueSequence() {
  co_await engine::WaitSeconds(0.5f);
  while (true) {
    if (currentPos >= static_cast<int>(_listChars.size())) {
      willWin = true;
      SetWin();
      co_return;
    }
    if (CharacterItem* front = Front()) {
      // The whole queue shifts by the front visitor's distance from WAITINGPOS, which keeps the
      // gaps: 3, 4.5, 6 becomes 1, 2.5, 4.
      startZ = front->transform->localPosition().z;
      for (size_t i = static_cast<size_t>(currentPos); i < _listChars.size(); ++i)
        if (CharacterItem* c = _listChars[i].Get())
          engine::Tweens::LocalMoveZ(c->transform, c->transform->localPosition().z - startZ + WAITINGPOS, 0.5f);
      engine::Tweens::LocalMoveX(front->transform, 0, 0.5f);
    }
    // As long as the tweens above, so the visitor has arrived before it shows its kind.
    co_await engine::WaitSeconds(0.5f);
    waitTurn = true;
    swipeTaken = false;
    if (CharacterItem* front = Front()) front->OnReady();
    if (currentPos == 0)
      if (engine::GameObject* tut = objTut.Get()) tut->SetActive(true);
    while (waitTurn) co_await engine::NextFrame();
  }
}

// waitTurn stays set while a sorted visitor walks in, so swipeTaken is what blocks a second swipe
// during that time.
bool Game::CanSwipe() const { return waitTurn && !swipeTaken && GetRunState() == ::BaseGame::RunState::RUNNING; }

void Game::ShowArrows(bool left, bool right) {
  if (engine::GameObject* o = objLeft.Get()) o->SetActive(left);
  if (engine::GameObject* o = objRight.Get()) o->SetActive(right);
}

void Game::OnTouch(Vector3 world) {
  if (!CanSwipe()) return;
  lastPosition = world;
  hasPress = true;
  if (engine::GameObject* tut = objTut.Get()) tut->SetActive(false);
}

void Game::OnDrag(Vector3 world) {
  if (!CanSwipe() || !hasPress) return;
  // Cleared first, so that dragging back inside swipeDistance takes the arrow away again.
  ShowArrows(false, false);
  if (Vector3::Distance(world, lastPosition) > swipeDistance) {
    const bool left = world.x < lastPosition.x;
    ShowArrows(left, !left);
  }
}

void Game::OnTouchUp(Vector3 world) {
  // The press is used up before any check can return, so a refused release leaves nothing behind
  // for the next one.
  const bool pressed = hasPress;
  hasPress = false;
  if (!CanSwipe() || !pressed) return;
  CharacterItem* front = Front();
  if (!front) return;
  ShowArrows(false, false);
  // Same threshold and side test as OnDrag, so the arrow shown is the side chosen. From x 0.2 to
  // -0.5 is 0.7, over 0.5, and goes left.
  if (Vector3::Distance(world, lastPosition) <= swipeDistance) return;
  const bool isRight = !(world.x < lastPosition.x);
  ToiletItem* toilet = (isRight ? toilet1 : toilet2).Get();
  if (!toilet) return;
  // swipeTaken stays false here, so the same visitor can be swiped again.
  if (toilet->_type != front->_type) {
    front->OnWrong();
    if (Brivolt::CameraShake* s = _shake.Get()) s->Shake(0.5f);
    return;
  }
  swipeTaken = true;
  StartCoroutine(SendSequence(front, isRight));
}

engine::Coroutine Game::SendSequence(engine::Ref<CharacterItem> visitor, bool isRight) {
  if (CharacterItem* c = visitor.Get()) {
    c->OnDone();
    engine::Tweens::LocalMoveZ(c->transform, 0, 0.5f);
  }
  co_await engine::WaitSeconds(0.5f);
  // Must come before waitTurn is cleared, or QueueSequence would call up the same visitor again.
  // It also takes this visitor out of the shift, leaving its turn and side step undisturbed while
  // the others move up.
  ++currentPos;
  waitTurn = false;
  if (CharacterItem* c = visitor.Get()) engine::Tweens::LocalRotate(c->transform, Vector3(0, isRight ? -90.0f : 90.0f, 0), 0.2f);
  co_await engine::WaitSeconds(0.2f);
  if (CharacterItem* c = visitor.Get()) engine::Tweens::LocalMoveX(c->transform, isRight ? 1.5f : -1.5f, 0.2f);
}

}  // namespace OrganizeGame
