/*
 * Runs the line of characters from swipe to win. OnTouch stores where a swipe starts, OnSlap
 * judges it at the end and starts SlapSequence, which delivers the slap to the current character.
 * OnScore then brings up the next one or starts WinSequence. canSlap blocks overlapping slaps, and
 * willWin shuts out input and scoring once the line is done.
 */
#include "games/PoopSlapGame/Game.h"

#include "framework/behaviours/CameraShake.h"
#include "framework/game/HapticFeedback.h"
#include "games/PoopSlapGame/SlapItem.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"
#include "presentation/sound/SoundSystem.h"

namespace PoopSlapGame {

using engine::Vector3;

SlapItem* Game::Current() const {
  // After the last knockout currentSlap equals the list's size; the null returned then is how
  // OnScore knows the level is won.
  if (currentSlap < 0 || currentSlap >= static_cast<int>(listSlap.size())) return nullptr;
  return listSlap[static_cast<size_t>(currentSlap)].Get();
}

void Game::BeginGame(bool isRefresh) {
  if (SlapItem* first = listSlap.empty() ? nullptr : listSlap.front().Get()) {
    first->OnMyTurn();
    // Remembers the z at which the first character stands; OnScore brings each later one to the
    // same place.
    dtaDistance = first->transform->position().z;
  }
  Base::BeginGame(isRefresh);
  CompleteScore = static_cast<int>(listSlap.size());
  if (engine::GameObject* hint = objSwipe.Get()) hint->SetActive(true);
  FaceHand(true);
  canSlap = true;
}

void Game::FaceHand(bool isRight) {
  const Vector3 scale = isRight ? Vector3(1, 1, 1) : Vector3(-1, 1, 1);
  if (engine::GameObject* h = objHand.Get()) h->transform->SetLocalScale(scale);
  if (engine::GameObject* s = objSwipe.Get()) s->transform->SetLocalScale(scale);
}

void Game::OnTouch(Vector3 world) { lastPosition = world; }

void Game::OnSlap(Vector3 world) {
  if (willWin || !_handAnim.Get() || !canSlap || GetRunState() != ::BaseGame::RunState::RUNNING) return;
  canSlap = false;
  // The length counts all axes, but x alone picks the side. A swipe from x 0 to x 1 passes false
  // and mirrors the hand; equal x counts as right.
  if (Vector3::Distance(world, lastPosition) > swipeDistance) {
    StartCoroutine(SlapSequence(!(world.x > lastPosition.x)));
  } else {
    canSlap = true;
  }
}

engine::Coroutine Game::SlapSequence(bool isRight) {
  FaceHand(isRight);
  if (engine::Animator* a = _handAnim.Get()) a->SetTrigger("slap");
  co_await engine::WaitSeconds(0.4f);
  // Looked up after the swing, so the slap goes to whoever is current at the moment it lands.
  if (SlapItem* c = Current()) c->OnUpdateTap(isRight);
  if (engine::GameObject* hint = objSwipe.Get()) hint->SetActive(false);
  co_await engine::WaitSeconds(0.2f);
  if (Brivolt::CameraShake* s = _shakeCamera.Get()) {
    s->OnUpdatePosition();
    s->Shake(0.5f);
  }
  if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_IMPACT_HARD_1, SoundIDs::SFX_IMPACT_HARD_3);
  canSlap = true;
}

void Game::OnScore() {
  if (willWin) return;
  ++_score;
  ++currentSlap;
  if (ScoreEvent) ScoreEvent->Raise(1);
  if (SlapItem* next = Current()) {
    // Shifts the rig by the next character's distance from the slapping spot. With dtaDistance 2,
    // a character at z 5 and the rig at 0, the rig goes to -3, which brings a character riding on
    // it to 2.
    if (engine::Transform* rig = MovingObject.Get())
      engine::Tweens::MoveZ(rig, rig->position().z - (next->transform->position().z - dtaDistance), 0.5f);
    engine::Tweens::LocalMoveX(next->transform, 0, 0.5f);
    next->OnMyTurn();
  } else {
    willWin = true;
    StartCoroutine(WinSequence());
  }
  ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::ImpactMedium);
  if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_DUCK_HIT_2, SoundIDs::SFX_DUCK_HIT_3);
}

engine::Coroutine Game::WinSequence() {
  co_await engine::WaitSeconds(1.0f);
  SetWin();
}

}  // namespace PoopSlapGame
