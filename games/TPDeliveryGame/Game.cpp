/*
 * Runs a relay in which a roll is thrown from one character to the next along curves the player
 * bends. Once the start sequence sets isReady, a drag shifts the current path's inner points and a
 * release starts the throw; a score leads to the next pass or the win, an obstacle or a miss to
 * the loss. currentBob picks both the thrower and the path. isMoving locks the controls from the
 * release until the next pass is ready, and willWin locks them once the outcome is settled.
 */
#include "games/TPDeliveryGame/Game.h"

#include <algorithm>

#include "framework/behaviours/Followers.h"
#include "games/TPDeliveryGame/BobItem.h"
#include "games/TPDeliveryGame/MovingItem.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/paths/PathCreator.h"
#include "platform/paths/RoadMesh.h"
#include "presentation/sound/SoundSystem.h"

namespace TPDeliveryGame {

namespace {
void Play(SoundIDs id) {
  if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(id);
}
void PlayRandom(SoundIDs from, SoundIDs to) {
  if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(from, to);
}
}  // namespace

// Gives null for an index outside the list, so callers may ask for the one after the last. The
// list holds animators; the BobItem is looked up from there through the parents.
BobItem* Game::Bob(int index) const {
  if (index < 0 || index >= static_cast<int>(_listBobs.size())) return nullptr;
  engine::Animator* a = _listBobs[static_cast<size_t>(index)].Get();
  return a ? a->GetComponentInParent<BobItem>() : nullptr;
}

void Game::OnCreated() {
  Base::OnCreated();
  for (auto& ref : listPaths) {
    engine::paths::PathCreator* path = ref.Get();
    if (!path) continue;
    if (path->NumPoints() == 4) {
      // Both inner points go to the middle of the end points in y and z, but to x 0, which clears
      // any earlier bend: ends at z 0 and 10 put both at z 5.
      const engine::Vector3 m = (path->GetPoint(0) + path->GetPoint(3)) * 0.5f;
      path->MovePoint(1, {0, m.y, m.z});
      path->MovePoint(2, {0, m.y, m.z});
      path->TriggerPathUpdate();
    }
    path->Hide();
  }
  // Has to follow the loop, which hides the paths; this shows the current one again.
  UpdateBobActive();
  if (engine::Transform* roll = _objTP.Get()) {
    // Kept before the roll moves into a hand, since ThrowSequence puts it back under this parent.
    tfFoodHoder = roll->parent();
    if (BobItem* first = Bob(0)) first->OnSetHandel(roll);
  }
  if (engine::Animator* t = animTutorial.Get()) t->gameObject->SetActive(false);
}

void Game::BeginGame(bool isRefresh) {
  Base::BeginGame(isRefresh);
  StartCoroutine(StartSequence());
}

// Takes a second in all; drags and releases are ignored until isReady is set.
engine::Coroutine Game::StartSequence() {
  co_await engine::WaitSeconds(0.5f);
  if (engine::Transform* r = objRotate.Get()) {
    const engine::Vector3 e = r->localEulerAngles();
    engine::Tweens::LocalRotate(r, engine::Vector3(e.x, 180, e.z), 0.5f);
  }
  co_await engine::WaitSeconds(0.5f);
  if (Brivolt::ObjectFollow* f = objectFollow.Get()) {
    f->OnUpdatePosition();
    f->isMoving = true;
  }
  isReady = true;
  if (engine::Animator* t = animTutorial.Get()) t->gameObject->SetActive(true);
}

void Game::UpdateBobActive() {
  if (currentBob < 0 || currentBob >= static_cast<int>(listPaths.size())) return;
  engine::paths::PathCreator* path = listPaths[static_cast<size_t>(currentBob)].Get();
  if (!path) return;
  road = path->GetComponent<engine::paths::RoadMesh>();
  if (engine::paths::RoadMesh* r = road.Get()) r->Regenerate();
  if (MovingItem* m = movingItem.Get()) m->SetPath(path);
  path->Show();
  if (BobItem* next = Bob(currentBob + 1)) {
    next->isTarget = true;
    if (BobItem* holder = Bob(currentBob)) holder->isTarget = false;
  }
}

void Game::OnDrag(float x) {
  if (willWin || isMoving || !isReady) return;
  if (isAnimation) {
    isAnimation = false;
    if (engine::Animator* t = animTutorial.Get()) t->SetTrigger("hide");
  }
  // 0 stands for no earlier point: the first drag then gives a step of 0 and not a jump to the
  // finger.
  if (lasX == 0) lasX = x;
  dragX = lasX - x;
  lasX = x;
  if (currentBob < 0 || currentBob >= static_cast<int>(listPaths.size())) return;
  engine::paths::PathCreator* path = listPaths[static_cast<size_t>(currentBob)].Get();
  if (!path || path->NumPoints() != 4) return;
  const engine::Vector3 p1 = path->GetPoint(1);
  // The step is last minus new, so moving from x 1.0 to 1.5 adds -0.5 * speed. The clamp acts on
  // the sum, so long drags can't bend past the limit.
  const float bent = std::clamp(p1.x + dragX * speed, -BEND_LIMIT, BEND_LIMIT);
  path->MovePoint(1, {bent, p1.y, p1.z});
  path->MovePoint(2, {bent, p1.y, p1.z});
  path->TriggerPathUpdate();  // the road and the roll follow the change
}

void Game::OnRelease() {
  if (willWin || isMoving || !isReady) return;
  isMoving = true;
  if (engine::Animator* a = _listBobs[static_cast<size_t>(currentBob)].Get()) {
    a->SetSpeed(ANIM_SPEED);
    a->SetTrigger("throw");
  }
  PlayRandom(SoundIDs::SFX_WHOOP_SMALL_1, SoundIDs::SFX_WHOOP_SMALL_4);
  StartCoroutine(ThrowSequence());
}

engine::Coroutine Game::ThrowSequence() {
  engine::Transform* roll = _objTP.Get();
  if (roll && tfFoodHoder) {
    roll->SetParent(tfFoodHoder.Get());
    engine::Tweens::LocalMove(roll, engine::Vector3::zero(), 0.2f);
    engine::Tweens::LocalRotate(roll, engine::Vector3(0, 0, 90), 0.2f);
  }
  co_await engine::WaitSeconds(0.2f);
  // The roll is fetched again because it may have gone during the wait. Setting the end values
  // directly puts it exactly in place even if the tweens haven't quite finished.
  if ((roll = _objTP.Get())) {
    roll->SetLocalEulerAngles({0, 0, 90});
    roll->SetLocalPosition(engine::Vector3::zero());
  }
  if (MovingItem* m = movingItem.Get()) {
    m->SetPath(listPaths[static_cast<size_t>(currentBob)].Get());
    m->OnStartMove();
  }
  Play(SoundIDs::SFX_ROLLING_1);
}

void Game::OnScore() {
  if (isWaitingDelay || willWin || GetRunState() != ::BaseGame::RunState::RUNNING) return;
  if (currentBob < static_cast<int>(listPaths.size()))
    if (engine::paths::PathCreator* path = listPaths[static_cast<size_t>(currentBob)].Get()) path->Hide();
  // The receiver becomes the thrower. With three paths the third score makes this 3, past the last
  // path, which takes the winning branch.
  ++currentBob;
  ++_score;
  if (ScoreEvent) ScoreEvent->Raise(1);
  PlayRandom(SoundIDs::SFX_COLLECT_ITEM_1, SoundIDs::SFX_COLLECT_ITEM_4);
  ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::ImpactLight);
  if (currentBob < static_cast<int>(listPaths.size())) {
    isWaitingDelay = true;
    StartCoroutine(NextPass());
  } else {
    willWin = true;
    StartCoroutine(RelayComplete());
  }
}

engine::Coroutine Game::NextPass() {
  engine::Animator* holder = _listBobs[static_cast<size_t>(currentBob)].Get();
  if (holder) {
    holder->SetSpeed(ANIM_SPEED);
    holder->SetTrigger("pick");
  }
  co_await engine::WaitSeconds(0.25f);
  if (BobItem* bob = Bob(currentBob)) {
    bob->OnSetHandel(_objTP.Get());
    engine::Tweens::LocalRotate(bob->transform, engine::Vector3(0, 0, 0), 0.5f);
  }
  co_await engine::WaitSeconds(0.5f);
  isMoving = false;
  isWaitingDelay = false;
  UpdateBobActive();
}

// SetWin comes 1.2 seconds after the last catch. willWin is already set, so Lose returns early
// meanwhile.
engine::Coroutine Game::RelayComplete() {
  engine::Animator* last = _listBobs.empty() ? nullptr : _listBobs.back().Get();
  if (last) last->SetSpeed(ANIM_SPEED);
  co_await engine::WaitSeconds(0.2f);
  if ((last = _listBobs.empty() ? nullptr : _listBobs.back().Get())) last->SetTrigger("pick");
  if (BobItem* bob = Bob(static_cast<int>(_listBobs.size()) - 1)) bob->OnSetHandel(_objTP.Get());
  co_await engine::WaitSeconds(0.5f);
  if (engine::Animator* door = _portaAnim.Get()) door->SetTrigger("open");
  Play(SoundIDs::SFX_FLUSH_1);
  co_await engine::WaitSeconds(0.5f);
  SetWin();
}

void Game::OnObstacle() { Lose(true); }
void Game::OnMissed() { Lose(false); }

void Game::Lose(bool knocked) {
  if (willWin || GetRunState() != ::BaseGame::RunState::RUNNING) return;
  // Also set on a loss: it blocks further drags, throws and scores, so the first outcome stands.
  willWin = true;
  if (knocked) {
    PlayRandom(SoundIDs::SFX_IMPACT_HARD_1, SoundIDs::SFX_IMPACT_HARD_3);
    ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::ImpactHeavy);
  } else {
    Play(SoundIDs::SFX_LOSE);
  }
  SetLose();
}

}  // namespace TPDeliveryGame
