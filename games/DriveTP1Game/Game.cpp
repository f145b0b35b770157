/*
 * Runs one roll from first touch to result. The first OnReset starts the run; OnDrag turns the
 * pointer into a sideways coordinate, and OnDragTo shifts the roll at once, leaving dragX for
 * UpdateGame to turn it by. OnWillWin then sets willWin, which stops steering and driving while
 * the win sequence plays out.
 */
#include "games/DriveTP1Game/Game.h"

#include <algorithm>

#include "framework/behaviours/Followers.h"
#include "framework/behaviours/PointerWorld.h"
#include "framework/game/HapticFeedback.h"
#include "games/DriveTP1Game/PathFollow.h"
#include "platform/audio/AudioWorld.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/render/scene/Camera.h"
#include "presentation/sound/SoundSystem.h"

namespace DriveTP1Game {

using engine::Vector3;

void Game::BeginGame(bool isRefresh) {
  Base::BeginGame(isRefresh);
  willWin = false;
  hasStart = false;
  rotatePos = 0;
  lasX = 0;
  dragX = 0;
}

void Game::OnDestroyed() {
  StopRollingSound();
  Base::OnDestroyed();
}

// Emptying the reference makes repeated calls harmless, so the win path can call this twice.
void Game::StopRollingSound() {
  if (engine::AudioSource* s = waterAudio.Get()) s->Stop();
  waterAudio.Reset();
}

void Game::OnReset() {
  if (GetRunState() != ::BaseGame::RunState::RUNNING) return;
  if (!hasStart && !willWin) {
    hasStart = true;
    if (engine::GameObject* tut = objTutorial.Get()) tut->SetActive(false);
    // waterAudio holds a single source, so the old one is stopped before its reference is
    // overwritten.
    StopRollingSound();
    if (SoundSystem* s = SoundSystem::Instance()) waterAudio = s->PlayAmbience(SoundIDs::SFX_DRAW_LOOP);
    // On a curved track the roll's carrier sets off with the run.
    for (auto& ref : gameItems)
      if (auto* follow = dynamic_cast<PathFollow*>(ref.Get())) follow->OnStartMove();
  }
  // Zero means no earlier point: the next drag takes its own x as the start, so the roll doesn't
  // jump to where the finger lands.
  lasX = 0;
  dragX = 0;
}

void Game::OnDrag(engine::PointerEventData& data) {
  if (data.pointerId > 0) return;  // only the primary pointer steers
  engine::Camera* cam = engine::Camera::main();
  engine::Transform* roll = tfToiletPaper.Get();
  if (!cam || !roll) return;
  // The point under the pointer at the roll's depth, so a finger's move is the roll's move. Its x
  // is taken across the camera (its right, from its position): a camera that rides along or turns
  // with a curve then moves no point under a still finger.
  const Vector3 eye = cam->transform->position();
  const float depth = Vector3::Dot(roll->position() - eye, cam->transform->forward());
  OnDragTo(Vector3::Dot(Brivolt::ScreenToWorld(cam, data.position, depth) - eye, cam->transform->right()));
}

void Game::OnDragTo(float x) {
  if (!hasStart || willWin || GetRunState() != ::BaseGame::RunState::RUNNING) return;
  if (lasX == 0) lasX = x;
  ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::ImpactLight);
  // Going from x 1.0 to 1.5 gives dragX -0.5, which raises the roll's local z by 0.5, up to the
  // limit.
  dragX = lasX - x;
  lasX = x;
  engine::Transform* roll = tfToiletPaper.Get();
  if (!roll) return;
  Vector3 p = roll->localPosition();
  p.z = std::clamp(p.z - dragX, -STEER_LIMIT, STEER_LIMIT);
  roll->SetLocalPosition(p);
}

void Game::UpdateGame(float dt) {
  Base::UpdateGame(dt);
  if (!hasStart || willWin) return;
  engine::Transform* roll = tfToiletPaper.Get();
  if (!roll) return;
  // Forward is local -x. On a curve the parent carries the roll, so only its sideways place
  // changes here.
  if (!isCurve) roll->SetLocalPosition(roll->localPosition() + Vector3(-speed * dt, 0, 0));
  // rotatePos runs from 0 to 1 with 0.5 as straight ahead (360 degrees). Without drag it closes a
  // tenth of the gap per call; with dragX -0.5, rotateSpeed 10 and dt 0.02 it gains 0.1, a turn of
  // 2 degrees.
  if (dragX == 0)
    rotatePos = engine::Mathf::Lerp(rotatePos, 0.5f, 0.1f);
  else
    rotatePos = std::clamp(rotatePos - dragX * rotateSpeed * dt, 0.0f, 1.0f);
  roll->SetLocalEulerAngles({0, engine::Mathf::Lerp(350.0f, 370.0f, rotatePos), 0});
}

void Game::OnWillWin(bool isWin) {
  // The first outcome stands, win or loss, so a later contact can't change it.
  if (willWin || GetRunState() != ::BaseGame::RunState::RUNNING) return;
  willWin = true;
  StopRollingSound();
  if (!isWin) {
    if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_IMPACT_HARD_1, SoundIDs::SFX_IMPACT_HARD_3);
    SetLose();
    return;
  }
  StartCoroutine(WinSequence());
}

engine::Coroutine Game::WinSequence() {
  if (Brivolt::FollowObject* follow = objFollow.Get()) {
    // Following stops first, so that it doesn't compete with the tweens for the rig's position.
    follow->SetEnabled(false);
    engine::Transform* rig = follow->transform;
    engine::Tweens::LocalMoveZ(rig, rig->localPosition().z - RIG_BACK, 1.0f);
    engine::Tweens::LocalMoveY(rig, RIG_HEIGHT, 1.0f);
  }
  if (engine::Transform* roll = tfToiletPaper.Get()) {
    const Vector3 p = roll->localPosition();
    // Rolls 8 units further forward and back to the middle of the track.
    engine::Tweens::LocalMove(roll, {p.x - ROLL_IN, p.y, 0}, 0.2f);
  }
  // Each wait matches the tween before it: 0.2 s for the roll, then 0.5 s for the door. The win is
  // thus set after about 0.7 s, while the rig's one-second moves are still running.
  co_await engine::WaitSeconds(0.2f);
  if (engine::Transform* door = objDoor.Get()) engine::Tweens::LocalRotate(door, Vector3(0, 0, 0), 0.5f);
  StopRollingSound();
  co_await engine::WaitSeconds(0.5f);
  SetWin();
}

}  // namespace DriveTP1Game
