/*
 * Turns pointer drags into an aiming point, casts a camera ray through it while the button is
 * held, and passes the hit to the hose and to the trailing contact volume. Items answer through
 * OnScore, OnFail and OnSad; the first two share the willWin latch, so a level ends once, after a
 * short coroutine delay. BeginGame sets the screen size and centres the aim that Steer then moves
 * and clamps.
 */
#include "games/ShootPeeGame/Game.h"

#include "framework/behaviours/Emoji.h"
#include "framework/game/HapticFeedback.h"
#include "games/ShootPeeGame/Hose.h"
#include "platform/audio/AudioWorld.h"
#include "platform/engine/Random.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/scene/Camera.h"
#include "presentation/sound/SoundSystem.h"

namespace ShootPeeGame {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

void Game::OnCreated() {
  Base::OnCreated();
  StopWater();
}

void Game::OnDestroyed() {
  Base::OnDestroyed();
  StopWater();
}

// Dropping the reference as well as stopping the source lets the next press start a new loop. With
// nothing playing this does nothing, so it can be called repeatedly.
void Game::StopWater() {
  if (engine::AudioSource* s = waterAudio.Get()) s->Stop();
  waterAudio.Reset();
}

void Game::BeginGame(bool isRefresh) {
  Base::BeginGame(isRefresh);
  StopWater();
  screenWidth = static_cast<float>(engine::Screen::width());
  screenHeight = static_cast<float>(engine::Screen::height());
  screenPos = {screenWidth * 0.5f, screenHeight * 0.5f};
  isPlacing = false;
  isReady = false;
  willWin = false;
}

bool Game::IsSpraying() const { return hose && hose->isActive; }

void Game::UpdateGame(float dt) {
  Base::UpdateGame(dt);
  Steer();
}

void Game::Steer() {
  Vector3 m = Input::mousePosition();
  Vector2 pointer{m.x, m.y};
  if (Input::GetMouseButtonDown(0)) {
    isPlacing = true;
    dragLastScreenPos = pointer;
    isReady = true;
    if (!waterAudio || !waterAudio->isPlaying())
      if (SoundSystem* sound = SoundSystem::Instance()) waterAudio = sound->PlayAmbience(SoundIDs::SFX_Water_LOOP_SS_1);
  }
  if (Input::GetMouseButtonUp(0)) {
    isPlacing = false;
    StopWater();
    if (hose) hose->SetActive(false);
  }
  if (!Input::GetMouseButton(0)) return;
  // Only the change since the last frame is added, so a press elsewhere does not make the aim
  // jump: with the aim at (360, 640), a finger going from (100, 200) to (130, 190) moves it to
  // (390, 630).
  screenPos = screenPos + (pointer - dragLastScreenPos);
  screenPos.x = engine::Mathf::Clamp(screenPos.x, 0.0f, screenWidth);
  screenPos.y = engine::Mathf::Clamp(screenPos.y, 0.0f, screenHeight);
  dragLastScreenPos = pointer;
  IsWillHaptic = true;
  if (!isPlacing) return;
  // Turning the hose off makes IsSpraying false, so items stop gaining spray time once the level
  // is decided, even with the button still held.
  if (willWin) {
    if (hose) hose->SetActive(false);
    return;
  }
  if (!_mainCamera) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(_mainCamera->ScreenPointToRay(screenPos), hit, engine::Physics::INFINITE_DISTANCE,
                                SPRAY_MASK))
    return;
  IsWillHaptic = true;
  hitPoint = hit.point;
  normal = hit.normal;
  if (hose) {
    hose->SetActive(true);
    hose->SetTarget(hitPoint);
  }
  if (engine::GameObject* mover = movingItem.Get()) {
    engine::Transform* t = mover->transform;
    // With FOLLOW at 0.3, about a third of the gap (0.7 cubed, 0.34) is left after three calls on
    // a still target.
    t->SetUp(Vector3::Lerp(t->up(), normal, FOLLOW));
    t->SetPosition(Vector3::Lerp(t->position(), hitPoint, FOLLOW));
  }
}

void Game::OnScore() {
  // Several items can be decided close together; after the first ending, later ones change neither
  // the score nor the result.
  if (willWin) return;
  _score += 1;
  if (ScoreEvent) ScoreEvent->Raise(1);
  if (Brivolt::Emoji* face = _emoji.Get())
    face->SetEmoji(engine::Random::Range(0, 10) < 6 ? Brivolt::EMOJISTATUS::GOOD : Brivolt::EMOJISTATUS::HAPPY);
  if (_score >= CompleteScore) {
    willWin = true;
    StartCoroutine(WinSequence());
  }
  ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::ImpactHeavy);
  if (SoundSystem* s = SoundSystem::Instance())
    s->PlayRandomSFX(SoundIDs::SFX_COLLECT_ITEM_1, SoundIDs::SFX_COLLECT_ITEM_4);
}

void Game::OnFail() {
  if (willWin) return;
  willWin = true;
  if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_EXPLODE);
  StartCoroutine(LoseSequence());
}

void Game::OnSad() {
  if (Brivolt::Emoji* face = _emoji.Get()) face->OnRandomAngry();
}

engine::Coroutine Game::WinSequence() {
  StopWater();
  co_await engine::WaitSeconds(0.5f);
  SetWin();
}

engine::Coroutine Game::LoseSequence() {
  co_await engine::WaitSeconds(1.0f);
  SetLose();
}

}  // namespace ShootPeeGame
