/*
 * Gates the engine's frame callbacks on the run state and makes the first win or loss final. Awake
 * leaves the state IDLE and the base BeginGame does not change it, so the game hooks stay silent
 * until a subclass sets RUNNING.
 */
#include "framework/game/BaseGame.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"

namespace BaseGame {

void BaseGame::Awake() { runState = RunState::IDLE; }

void BaseGame::Update() {
  deltaTime = engine::Time::deltaTime();
  if (runState == RunState::RUNNING) UpdateGame(deltaTime);
}

void BaseGame::FixedUpdate() {
  if (runState == RunState::RUNNING) FixedUpdateGame(engine::Time::fixedDeltaTime());
}

void BaseGame::LateUpdate() {
  if (runState == RunState::RUNNING) LateUpdateGame(engine::Time::deltaTime());
}

void BaseGame::BeginGame(bool) { deltaTime = engine::Time::deltaTime(); }
void BaseGame::EndGame(bool) {}
void BaseGame::UpdateGame(float) {}
void BaseGame::FixedUpdateGame(float) {}
void BaseGame::LateUpdateGame(float) {}
void BaseGame::Cleanup() {}

void BaseGame::SetWin() {
  if (runState != RunState::RUNNING) return;
  // The state changes before Cleanup runs, so a Cleanup override that calls SetWin or SetLose
  // returns at the guard.
  runState = RunState::WIN;
  if (engine::GameObject* confetti = objConfesti.Get()) confetti->SetActive(true);
  if (engine::Behaviour* anim = _animWin.Get()) anim->SetEnabled(true);
  Cleanup();
}

void BaseGame::SetLose() {
  if (runState != RunState::RUNNING) return;
  runState = RunState::LOSE;
  Cleanup();
}

}  // namespace BaseGame
