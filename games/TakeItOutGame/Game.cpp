/*
 * Turns the primary pointer's press, drag and release into plunger movement and counted pumps. A
 * press stores the reference point, a drag moves the plunger by the change since the previous
 * event, and a release that qualifies starts a snap-back tween whose completion calls OnPump. When
 * the score reaches CompleteScore, willWin shuts out further input and WinSequence plays the
 * ending before it calls SetWin.
 */
#include "games/TakeItOutGame/Game.h"

#include <algorithm>

#include "framework/behaviours/CameraShake.h"
#include "framework/behaviours/Emoji.h"
#include "framework/game/HapticFeedback.h"
#include "platform/engine/Random.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"
#include "presentation/sound/SoundSystem.h"

namespace TakeItOutGame {

using engine::Vector3;
namespace Tweens = engine::Tweens;

void Game::BeginGame(bool isRefresh) {
  Base::BeginGame(isRefresh);
  // Snap-backs hand this world height to LocalMoveY, so the plunger's parent has to leave local
  // and world height equal.
  if (engine::Transform* p = tfPunger.Get()) startY = p->position().y;
  startPos = currentPos = Vector3::zero();
  isScore = false;
  isPulling = false;
  willWin = false;
}

float Game::PlungerHeight() const {
  const engine::Transform* p = tfPunger.Get();
  return p ? p->position().y : startY;
}

void Game::OnPointerDown(engine::PointerEventData& data) {
  // A second finger neither hides the hint nor clears the pull of the first.
  if (willWin || data.pointerId > 0) return;
  if (engine::GameObject* tut = objTut.Get(); tut && tut->activeSelf()) tut->SetActive(false);
  isScore = false;
  startPos = data.worldPosition;
  isPulling = true;
}

void Game::OnDrag(engine::PointerEventData& data) {
  // Without the primary press there is no point to measure from.
  if (willWin || data.pointerId > 0 || !isPulling) return;
  engine::Transform* p = tfPunger.Get();
  if (!p) return;
  currentPos = data.worldPosition;
  Vector3 at = p->position();
  // The gain doubles the pointer's rise: from -1.6, a rise of 2 units gives 2.4, and 2.8 units
  // bring the plunger to 4. The clamp holds it inside the range however far the pointer goes.
  at.y = std::clamp(at.y + (currentPos.y - startPos.y) * PULL_GAIN, LOWEST, HIGHEST);
  p->SetPosition(at);
  // Latched until the release: a plunger pulled over the threshold and lowered again still counts.
  if (at.y > minHeight) isScore = true;
  startPos = currentPos;
}

void Game::OnPointerUp(engine::PointerEventData& data) {
  if (willWin || data.pointerId > 0) return;
  startPos = Vector3::zero();
  isPulling = false;
  engine::Transform* p = tfPunger.Get();
  if (p && (p->position().y > minHeight || isScore)) {
    Tweens::Kill(p);  // a snap-back still under way never scores
    Tweens::LocalMoveY(p, startY, SNAP_SECONDS).OnComplete([this] { OnPump(); });
    if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_WHOOP_SMALL_1);
  }
  isScore = false;
}

void Game::OnPump() {
  if (willWin || GetRunState() != ::BaseGame::RunState::RUNNING) return;
  ++_score;
  if (ScoreEvent) ScoreEvent->Raise(1);
  if (_score >= CompleteScore) {
    willWin = true;
    StartCoroutine(WinSequence());
  }
  if (Brivolt::CameraShake* shake = _cameraShake.Get()) shake->Shake(0.5f);
  if (Brivolt::Emoji* face = _emoji.Get()) face->OnRandomHappy();
  if (SoundSystem* s = SoundSystem::Instance())
    s->PlayRandomSFX(SoundIDs::SFX_COLLECT_ITEM_1, SoundIDs::SFX_COLLECT_ITEM_4);
  ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::ImpactHeavy);
}

engine::Coroutine Game::WinSequence() {
  engine::Transform* p = tfPunger.Get();
  if (p) {
    Tweens::Kill(p);
    Tweens::LocalMoveY(p, startY, 1.0f);
  }
  co_await engine::WaitSeconds(1.0f);
  if (engine::GameObject* out = objOut.Get()) out->SetActive(true);
  if (engine::Animator* anim = _waterAnim.Get()) anim->SetTrigger("win");
  // Fetched again because the plunger may have gone during the wait. The target of 15 lies above
  // HIGHEST, which only limits drags.
  if ((p = tfPunger.Get())) {
    Tweens::LocalMoveY(p, 15.0f, 0.2f).SetEase(engine::Ease::OUT_CUBIC);
    Tweens::LocalRotate(p, Vector3(0, 0, -45), 0.2f);
  }
  co_await engine::WaitSeconds(0.5f);
  if (engine::GameObject* out = objOut.Get()) {
    Tweens::Move(out->transform, Vector3(0, 21, -12.6f), 0.4f).SetEase(engine::Ease::OUT_ELASTIC);
    Tweens::Rotate(out->transform, Vector3(60, 0, 0), 0.4f);
  }
  if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_FLUSH_1, SoundIDs::SFX_FLUSH_2);
  for (auto& water : _listWater)
    if (engine::Transform* w = water.Get()) Tweens::Scale(w, 0.0f, engine::Random::Range(0.3f, 0.8f));
  // Outlasts the longest water shrink of 0.8 s, so the win comes after the water is gone.
  co_await engine::WaitSeconds(1.0f);
  SetWin();
}

}  // namespace TakeItOutGame
