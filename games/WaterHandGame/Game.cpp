/*
 * Carries a round from the tap to its result. BeginGame swaps the world gravity for the level's
 * own, and OnClickMe passes the hand from HandSwing to physics. The landing comes back through
 * OnWillWin, which starts the effects and calls SetWin or SetLose after a delay. UpdateGame then
 * plays the button press that OnWillWin started by setting buttonTime to zero.
 */
#include "games/WaterHandGame/Game.h"

#include <algorithm>

#include "framework/game/HapticFeedback.h"
#include "games/WaterHandGame/FlushAnimation.h"
#include "games/WaterHandGame/HandSwing.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/sound/SoundSystem.h"

namespace WaterHandGame {

void Game::Start() {
  if (HandSwing* swing = _animHand.Get()) swing->speed = speed;
}

void Game::BeginGame(bool isRefresh) {
  Base::BeginGame(isRefresh);
  oldGravity = engine::Physics::gravity();
  gravitySaved = true;
  engine::Physics::SetGravity(newGravity);
}

void Game::EndGame(bool isRefresh) {
  RestoreGravity();
  Base::EndGame(isRefresh);
}

void Game::OnDestroyed() {
  RestoreGravity();
  Base::OnDestroyed();
}

void Game::RestoreGravity() {
  // The flag stays set after a restore, so the later calls at the end and the destruction just set
  // the same oldGravity again.
  if (gravitySaved) engine::Physics::SetGravity(oldGravity);
}

void Game::UpdateGame(float dt) {
  Base::UpdateGame(dt);
  engine::GameObject* button = objButtton.Get();
  if (buttonTime < 0 || !button) return;
  buttonTime += dt;
  const float k = std::min(1.0f, buttonTime / BUTTON_PRESS_SECONDS);
  engine::Vector3 p = button->transform->localPosition();
  // With buttonFromY at 0.2, half the press time (0.25 s) gives k 0.5 and a local height of -0.15.
  p.y = buttonFromY + (BUTTON_PRESS_DEPTH - buttonFromY) * k;
  button->transform->SetLocalPosition(p);
  if (k >= 1) buttonTime = -1;
}

void Game::OnClickMe() {
  if (isClick || GetRunState() != ::BaseGame::RunState::RUNNING) return;
  engine::GameObject* hand = objHand.Get();
  if (!hand) return;
  isClick = true;
  // The swing writes the position every frame, so left on it would keep pulling the hand out of
  // its fall.
  if (HandSwing* swing = _animHand.Get()) swing->SetEnabled(false);
  auto* body = hand->GetComponent<engine::Rigidbody>();
  if (!body) body = hand->AddComponent<engine::Rigidbody>();
  body->SetKinematic(false);
  body->SetUseGravity(true);
  body->SetVelocity({0, 0, 0});
  if (SoundSystem* s = SoundSystem::Instance())
    s->PlayRandomSFX(SoundIDs::SFX_WHOOP_SMALL_1, SoundIDs::SFX_WHOOP_SMALL_4);
}

void Game::OnWillWin(bool isWin) {
  if (willWin) return;
  willWin = true;
  if (!isWin) {
    ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::Error);
    if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_LOSE);
    Invoke([this] { SetLose(); }, 0.5f);
    return;
  }
  RestoreGravity();
  if (engine::GameObject* button = objButtton.Get()) {
    if (engine::Transform* parent = tfButton.Get()) button->transform->SetParent(parent, true);
    // Read after the parent change, because the press moves the button in its new parent's space.
    buttonFromY = button->transform->localPosition().y;
    buttonTime = 0;
  }
  if (FlushAnimation* anim = _ainWin.Get()) anim->SetTrigger("win");
  if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_FLUSH_1, SoundIDs::SFX_FLUSH_2);
  ++_score;
  if (ScoreEvent) ScoreEvent->Raise(1);
  Invoke([] { ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::ImpactHeavy); }, 0.5f);
  // The press ends after 0.5 s, so it has finished by the time the win is declared.
  Invoke([this] { SetWin(); }, 1.5f);
}

}  // namespace WaterHandGame
