/*
 * Gathers the pipes under PipesParent, has them check their openings, and turns the first outcome
 * reported into a timed ending. Winning and losing share isFinished, so whichever comes first
 * stands and later reports are ignored. The coroutines then play the ending and call SetWin or
 * SetLose as their last step.
 */
#include "games/StretchyPipeGame/Game.h"

#include "framework/behaviours/CameraShake.h"
#include "framework/behaviours/CharacterPrefab.h"
#include "games/StretchyPipeGame/Pipe.h"
#include "games/StretchyPipeGame/StartBlock.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"
#include "presentation/sound/SoundSystem.h"

namespace StretchyPipeGame {

using engine::Vector3;
namespace Tweens = engine::Tweens;

void Game::BeginGame(bool isRefresh) {
  Base::BeginGame(isRefresh);  // the pipes claim their openings, the hose takes its callbacks
  // Reset before CheckStatus, which can already report a win or a loss; a flag left from the
  // previous round would swallow it.
  isFinished = false;
  pipes.clear();
  if (engine::Transform* root = PipesParent.Get())
    for (Pipe* p : root->gameObject->GetComponentsInChildren<Pipe>()) pipes.push_back(p);
  CheckStatus();
}

void Game::CheckStatus() {
  for (auto& ref : pipes)
    if (Pipe* p = ref.Get()) p->CheckConnectors();
}

void Game::SetFinished() {
  if (isFinished) return;
  isFinished = true;
  // The score rises at once, ahead of the win sequence, and the guard above keeps it to one point
  // a round.
  ++_score;
  if (ScoreEvent) ScoreEvent->Raise(1);
  StartCoroutine(WinSequence());
}

void Game::OnWillLose() {
  if (isFinished) return;
  isFinished = true;
  if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_LOSE);
  StartCoroutine(LoseSequence());
}

engine::Coroutine Game::LoseSequence() {
  if (StartBlock* block = startBlock.Get()) block->OnLose();
  co_await engine::WaitSeconds(LOSE_SECONDS);
  SetLose();
}

// The full ending waits five steps before SetWin. It stops after three when there is neither a
// jump object nor a duck, or when the camera has no shake.
engine::Coroutine Game::WinSequence() {
  co_await engine::WaitSeconds(STEP_SECONDS);
  if (Brivolt::CharacterPrefab* bob = _bobChar.Get()) bob->SetFace(Brivolt::FaceID::HAPPY);
  engine::Transform* cam = mainCamera.Get();
  if (cam) {
    // Reparenting keeps the camera's world pose, so the tweens glide from where it is to a pose
    // relative to the anchor instead of jumping.
    if (engine::Transform* anchor = tfWin.Get()) cam->SetParent(anchor, true);
    Tweens::LocalRotate(cam, Vector3(13.5f, -50.0f, 0.0f), STEP_SECONDS);
    Tweens::LocalMove(cam, Vector3(4.5f, 2.36f, -5.0f), STEP_SECONDS);
  }
  co_await engine::WaitSeconds(STEP_SECONDS);
  if (engine::Animator* anim = _animBob.Get()) anim->SetTrigger("win");
  if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_FLUSH_1, SoundIDs::SFX_FLUSH_2);
  co_await engine::WaitSeconds(STEP_SECONDS);
  // The jump object takes precedence over the duck when both are set.
  if (engine::GameObject* jump = objJumpOut.Get()) {
    engine::Transform* t = jump->transform;
    t->SetLocalScale({1, 1, 1});
    Tweens::LocalMoveX(t, 2.37f, STEP_SECONDS);
    Tweens::LocalMoveY(t, 1.58f, STEP_SECONDS).SetEase(engine::Ease::OUT_SINE);
    Tweens::LocalMoveZ(t, -3.14f, STEP_SECONDS);
  } else if (engine::GameObject* duck = objDuck.Get()) {
    duck->SetActive(true);
    Tweens::LocalMoveY(duck->transform, -0.45f, STEP_SECONDS);
  } else {
    SetWin();
    co_return;
  }
  // Fetched again instead of reusing the pointer from before the waits: the camera may have been
  // destroyed while the coroutine was suspended.
  Brivolt::CameraShake* shake = (cam = mainCamera.Get()) ? cam->gameObject->GetComponent<Brivolt::CameraShake>() : nullptr;
  if (!shake) {
    SetWin();
    co_return;
  }
  shake->SetEnabled(true);
  co_await engine::WaitSeconds(STEP_SECONDS);
  if (SoundSystem* s = SoundSystem::Instance())
    s->PlayRandomSFX(SoundIDs::SFX_IMPACT_HARD_1, SoundIDs::SFX_IMPACT_HARD_3);
  // The same holds after this wait; a missing shake now skips just the effect, and the win still
  // follows.
  if ((shake = (cam = mainCamera.Get()) ? cam->gameObject->GetComponent<Brivolt::CameraShake>() : nullptr))
    shake->Shake(STEP_SECONDS);
  co_await engine::WaitSeconds(STEP_SECONDS);
  SetWin();
}

}  // namespace StretchyPipeGame
