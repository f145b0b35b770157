/*
 * Runs the hold-and-release loop: a press sets isHold, each update while held moves the walker and
 * grows the ball, and a release shoots a big enough ball and spawns the next. Blown walls report
 * through OnExplode, a touched wall through LoseGame. Both endings set willWin, which blocks
 * further input and movement, and then call SetWin or SetLose after END_SECONDS.
 */
#include "games/PoopPushGame/Game.h"

#include "framework/behaviours/CameraShake.h"
#include "framework/game/HapticFeedback.h"
#include "games/PoopPushGame/ScaleItem.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "presentation/sound/SoundSystem.h"

namespace PoopPushGame {

namespace {

// willWin is also set by a loss, so this tells whether play is still open, not just whether it is
// unwon.
bool Running(const Game& g) { return g.GetRunState() == ::BaseGame::RunState::RUNNING && !g.IsWillWin(); }

}  // namespace

void Game::Start() {
  if (!currentRoll.Get()) SpawnBall();
}

void Game::SpawnBall() {
  engine::Transform* seat = tfScale.Get();
  // After one failed template this returns at once, so UpdateGame, which calls here whenever there
  // is no ball, does not retry and log in each frame.
  if (!seat || ballMissing) return;
  engine::GameObject* go = engine::Templates::Instantiate(ballTemplate, seat);
  ScaleItem* ball = go ? go->GetComponent<ScaleItem>() : nullptr;
  if (!ball) {
    if (go) engine::Object::Destroy(go);
    ballMissing = true;  // said once; the level plays on without a ball
    engine::Log::Error("PoopPushGame: the ball template '" + ballTemplate + "' makes no ball");
    return;
  }
  go->transform->SetLocalScale({1, 1, 1});
  ball->Grow(0);  // seated on the ground in front of the walker
  currentRoll = ball;
  ++ballsSpawned;
  AddObject(ball);
}

void Game::OnTouchDown() {
  if (!Running(*this)) return;
  if (!isTut) {
    isTut = true;
    if (engine::GameObject* tut = objTut.Get()) tut->SetActive(false);
  }
  isHold = true;
  if (engine::Animator* a = _animBob.Get()) a->SetTrigger("moving");
  if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_ROLLING_1, SoundIDs::SFX_ROLLING_2);
}

void Game::OnTouchUp() {
  if (!Running(*this)) return;
  isHold = false;
  if (engine::Animator* a = _animBob.Get()) a->SetTrigger("idle");
  Shoot();
}

void Game::Shoot() {
  ScaleItem* ball = currentRoll.Get();
  // A scale of exactly SHOOT_SCALE still counts as too small; currentRoll is kept, so no second
  // ball is spawned.
  if (!ball || ball->transform->localScale().x <= SHOOT_SCALE) return;  // too small: it stays and grows on
  ball->Shoot(shotForce);
  // Cleared before SpawnBall, which stores the new ball here; clearing it afterwards would drop
  // that one, and the next update would spawn another.
  currentRoll = nullptr;
  if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_WHOOP_SMALL_1, SoundIDs::SFX_WHOOP_SMALL_4);
  SpawnBall();
}

void Game::UpdateGame(float dt) {
  Base::UpdateGame(dt);
  if (willWin) return;
  // The held ball went (destroyed by anything but a shot): the walker gets a fresh one.
  if (!currentRoll.Get() || currentRoll->IsDeleted()) SpawnBall();
  if (!isHold) return;
  if (engine::Transform* t = tfMoving.Get()) {
    engine::Vector3 p = t->localPosition();
    p.z += speed * dt;
    t->SetLocalPosition(p);
  }
  IsWillHaptic = true;
  if (ScaleItem* ball = currentRoll.Get()) {
    ball->Grow(rollSpeed * dt);
    ball->OnRotate(rollSpeed * 2);
  }
}

void Game::OnExplode() {
  ++_score;
  if (ScoreEvent) ScoreEvent->Raise(1);
  // The score goes on counting after the end, but the willWin test lets the win be queued just
  // once and keeps it from following a loss already under way.
  if (_score >= CompleteScore && !willWin && GetRunState() == ::BaseGame::RunState::RUNNING) {
    willWin = true;
    isHold = false;
    Invoke([this] { SetWin(); }, END_SECONDS);
  }
  if (Brivolt::CameraShake* shake = _cameraShake.Get()) shake->Shake(SHAKE_SECONDS);
  if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_IMPACT_HARD_1, SoundIDs::SFX_IMPACT_HARD_3);
  ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::ImpactHeavy);
}

void Game::LoseGame() {
  if (!Running(*this)) return;
  willWin = true;
  isHold = false;
  if (engine::Animator* a = _animBob.Get()) a->SetTrigger("lose");
  if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_LOSE);
  ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::Error);
  Invoke([this] { SetLose(); }, END_SECONDS);
}

}  // namespace PoopPushGame
