/*
 * Runs a tap-timing round. A press on TapSurface reaches OnClickMe, which starts TapSequence; that
 * freezes Bob, judges his pose and calls OnScore on a hit, which draws the next target or starts
 * WinSequence. Both figures play the same clip of the active stage, so one normalised time
 * describes a pose for either. isClick blocks taps while one is being handled, and willWin blocks
 * them once the last point is scored.
 */
#include "games/PeeDanceGame/Game.h"

#include <algorithm>
#include <cmath>

#include "framework/behaviours/Emoji.h"
#include "framework/game/HapticFeedback.h"
#include "platform/engine/Random.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"
#include "presentation/sound/SoundSystem.h"

namespace PeeDanceGame {

using engine::Vector3;

const LevelData& Game::ActiveStage() const {
  // The clamp keeps the index inside the list, and an empty list falls back to the single stage.
  if (isMoreAnimation && !listLevels.empty())
    return listLevels[static_cast<size_t>(std::clamp(currentLevel, 0, static_cast<int>(listLevels.size()) - 1))];
  return _levelData;
}

float Game::TargetPose() const {
  const std::vector<float>& positions = ActiveStage().listPosition;
  return correctPos >= 0 && correctPos < static_cast<int>(positions.size()) ? positions[correctPos] : 0.0f;
}

void Game::BeginGame(bool isRefresh) {
  Base::BeginGame(isRefresh);
  currentLevel = 0;
  // Pose 0 counts as the previous target here, so the first draw picks another one.
  correctPos = 0;
  willWin = isClick = false;
  if (engine::Animator* bob = _bobAnimator.Get()) bob->SetSpeed(StageSpeed());
  if (engine::Animator* pt = _ptAnimator.Get()) pt->SetSpeed(0);
  OnGenewPos();
  // Bob starts from the active stage's list: in the multi-stage mode the single stage is empty.
  const LevelData& stage = ActiveStage();
  if (engine::Animator* bob = _bobAnimator.Get(); bob && currentPos >= 0 && currentPos < static_cast<int>(stage.listPosition.size()))
    bob->Play(stage.animationName, 0, stage.listPosition[static_cast<size_t>(currentPos)]);
}

void Game::OnGenewPos() {
  const LevelData& stage = ActiveStage();
  const int count = static_cast<int>(stage.listPosition.size());
  // Stages with fewer than two poses are rejected at load; with one the draw could never differ.
  if (count < 2) {
    correctPos = 0;
  } else {
    // Starting from the old index forces at least one draw, and with two or more poses the loop
    // can end.
    int next = correctPos;
    while (next == correctPos) next = engine::Random::Range(0, count);
    correctPos = next;
  }
  engine::Animator* pt = _ptAnimator.Get();
  if (!pt || count == 0) return;
  pt->Play(stage.animationName, 0, stage.listPosition[static_cast<size_t>(correctPos)]);
  engine::Transform* t = pt->transform;
  const Vector3 p = t->localPosition();
  // The target jumps 1.5 units to a random side and slides back to local x 0, after any earlier
  // slide is killed so that two tweens do not move it at once.
  t->SetLocalPosition({engine::Random::Range(0, 11) > 5 ? 1.5f : -1.5f, p.y, p.z});
  engine::Tweens::Kill(t);
  engine::Tweens::LocalMoveX(t, 0, 0.5f);
}

float Game::BobTime() const {
  const engine::Animator* bob = _bobAnimator.Get();
  // The animator's time may run past 1 as the dance loops, so 2.3 becomes 0.3, while exactly 1
  // stays 1.
  float t = bob ? bob->GetCurrentNormalizedTime() : 0.0f;
  while (t > 1) t -= 1;
  return t;
}

bool Game::IsCorrectBeat() const { return std::fabs(BobTime() - TargetPose()) < detalMove; }

void Game::OnClickMe() {
  if (isClick || willWin || GetRunState() != ::BaseGame::RunState::RUNNING) return;
  // Set before the coroutine starts, so a second press in the same frame is refused.
  isClick = true;
  StartCoroutine(TapSequence());
}

engine::Coroutine Game::TapSequence() {
  ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::ImpactHeavy);
  // Bob stops before the check, so the pose that is judged is the one the player sees.
  if (engine::Animator* bob = _bobAnimator.Get()) bob->SetSpeed(0);
  if (IsCorrectBeat()) {
    OnScore();
    co_await engine::WaitSeconds(0.2f);
  } else {
    if (Brivolt::Emoji* e = _emoji.Get()) e->SetEmoji(Brivolt::EMOJISTATUS::SCARE);
    if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_IMPACT_HARD_1, SoundIDs::SFX_IMPACT_HARD_3);
  }
  // After the winning hit isClick stays set and Bob's speed is left to WinSequence, which would
  // otherwise compete with the line below.
  if (willWin) co_return;
  // Reads the speed after OnScore, so a stage change takes effect here. A miss gets here without a
  // pause and blocks taps for 0.3 seconds, a hit for 0.5.
  if (engine::Animator* bob = _bobAnimator.Get()) bob->SetSpeed(StageSpeed());
  co_await engine::WaitSeconds(0.3f);
  isClick = false;
}

void Game::OnScore() {
  if (willWin) return;
  ++_score;
  if (isMoreAnimation && !listLevels.empty()) {
    const float share = 1.0f / static_cast<float>(listLevels.size());
    const float done = static_cast<float>(_score) / static_cast<float>(CompleteScore);
    // The comparison is strict. With 6 points and three stages, score 2 only equals the first
    // share, score 3 (0.5 over 0.333) moves to the second stage and score 5 (0.833 over 0.667) to
    // the third.
    if (done > share * static_cast<float>(currentLevel + 1) && currentLevel + 1 < static_cast<int>(listLevels.size())) {
      ++currentLevel;
      const LevelData& stage = ActiveStage();
      if (engine::Animator* bob = _bobAnimator.Get(); bob && currentPos < static_cast<int>(stage.listPosition.size()))
        bob->Play(stage.animationName, 0, stage.listPosition[static_cast<size_t>(currentPos)]);
    }
  }
  if (engine::GameObject* exp = objExp.Get()) {
    // The object stays active after a burst, so it is switched off first to make switching it on a
    // real change.
    exp->SetActive(false);
    exp->SetActive(true);
  }
  if (ScoreEvent) ScoreEvent->Raise(1);
  if (_score < CompleteScore) {
    OnGenewPos();
  } else {
    willWin = true;
    StartCoroutine(WinSequence());
  }
  if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_COLLECT_ITEM_1, SoundIDs::SFX_COLLECT_ITEM_4);
}

engine::Coroutine Game::WinSequence() {
  if (engine::Animator* toilet = _potaryAnim.Get()) toilet->SetTrigger("open");
  co_await engine::WaitSeconds(0.2f);
  if (engine::GameObject* duck = objDuck.Get()) {
    engine::Tweens::MoveZ(duck->transform, -1.0f, 0.5f);
    co_await engine::WaitSeconds(0.5f);
  }
  if (engine::Animator* bob = _bobAnimator.Get()) {
    // Bob is still frozen from the last tap and needs a speed again before he can run.
    bob->SetSpeed(1);
    bob->SetTrigger("run");
    const Vector3 e = bob->transform->localEulerAngles();
    engine::Tweens::LocalRotate(bob->transform, Vector3(e.x, 0, e.z), 0.2f);
  }
  if (engine::Animator* pt = _ptAnimator.Get()) pt->gameObject->SetActive(false);
  if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_WHOOP_SMALL_1, SoundIDs::SFX_WHOOP_SMALL_4);
  co_await engine::WaitSeconds(0.2f);
  if (engine::Animator* bob = _bobAnimator.Get()) engine::Tweens::LocalMoveZ(bob->transform, 1.5f, 0.5f);
  co_await engine::WaitSeconds(0.4f);
  // The lid starts to drop 0.1 seconds before Bob's half-second move ends.
  if (engine::Animator* toilet = _potaryAnim.Get()) toilet->SetTrigger("idle");
  if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_FLUSH_1);
  co_await engine::WaitSeconds(0.6f);
  SetWin();
}

void TapSurface::OnPointerDown(engine::PointerEventData& data) {
  if (data.pointerId > 0) return;  // only the primary pointer plays
  if (Game* g = game.Get()) g->OnClickMe();
}

}  // namespace PeeDanceGame
