/*
 * Moves the roll, turns presses into hops and settles the win or loss. UpdateGame carries the roll
 * forward while the hop's tweens change its height and tilt, and three flags decide what still
 * runs: hasStart opens play, willShowWin marks the wait after the goal, and willWin freezes the
 * roll after a loss and after a win alike. World gravity is swapped on creation and handed back
 * through RestoreGravity.
 */
#include "games/TPJumpGame/Game.h"

#include <algorithm>

#include "framework/behaviours/Followers.h"
#include "framework/game/HapticFeedback.h"
#include "games/TPJumpGame/ToiletPaperItem.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/Ease.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/physics/Physics.h"
#include "presentation/sound/SoundSystem.h"

namespace TPJumpGame {

using engine::Vector3;

namespace {
void CollectSound() {
  if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_COLLECT_ITEM_1, SoundIDs::SFX_COLLECT_ITEM_4);
}
}  // namespace

void Game::OnCreated() {
  Base::OnCreated();
  oldGravity = engine::Physics::gravity();
  gravitySaved = true;
  engine::Physics::SetGravity(newGravity);
}

void Game::OnDestroyed() {
  RestoreGravity();
  Base::OnDestroyed();
}

void Game::RestoreGravity() {
  // Reached from EndGame, ShowWin and OnDestroyed, so it may run several times; each run writes
  // the same saved value.
  if (gravitySaved) engine::Physics::SetGravity(oldGravity);
}

void Game::BeginGame(bool isRefresh) {
  Base::BeginGame(isRefresh);
  hasStart = false;
  willWin = false;
  willShowWin = false;
  isJump = false;
}

void Game::EndGame(bool isRefresh) {
  RestoreGravity();
  Base::EndGame(isRefresh);
}

void Game::UpdateGame(float dt) {
  Base::UpdateGame(dt);
  if (!hasStart || willWin) return;
  engine::Transform* roll = tfToiletPaper.Get();
  // Reads the position back before adding to z, so the height a hop tween has set is kept.
  if (roll && !isCurve) roll->SetLocalPosition(roll->localPosition() + Vector3(0, 0, speed * dt));
  if (engine::Transform* visual = tfScaleTP.Get()) {
    // At 0.05 a second the visual goes from 1 down to the limit of 0.2 in 16 seconds; x stays 1,
    // so the roll gets thinner but keeps its length.
    const float s = std::max(visual->localScale().y - scaleSpeed * dt, MIN_SCALE);
    visual->SetLocalScale({1, s, s});
  }
}

void Game::OnJump() {
  if (GetRunState() != ::BaseGame::RunState::RUNNING) return;
  if (!hasStart) {
    hasStart = true;
    if (engine::GameObject* tut = objTutorial.Get()) tut->SetActive(false);
    return;
  }
  if (isJump || willWin || willShowWin) return;
  hopSequence = StartCoroutine(Hop());
}

engine::Coroutine Game::Hop() {
  isJump = true;
  CollectSound();
  engine::Transform* roll = tfToiletPaper.Get();
  if (roll) {
    engine::Tweens::LocalMoveY(roll, HOP_HEIGHT, timeJump).SetEase(engine::Ease::OUT_SINE);
    engine::Tweens::LocalRotate(roll, Vector3(HOP_ANGLE, 0, 0), timeJump).SetEase(engine::Ease::OUT_SINE);
  }
  co_await engine::WaitSeconds(timeJump);
  // Fetched again because the roll may have gone during the wait.
  roll = tfToiletPaper.Get();
  if (roll) {
    engine::Tweens::LocalMoveY(roll, 0, LAND_SECONDS).SetEase(engine::Ease::IN_SINE);
    engine::Tweens::LocalRotate(roll, Vector3(0, 0, 0), LAND_SECONDS).SetEase(engine::Ease::IN_SINE);
  }
  co_await engine::WaitSeconds(LANDED_AFTER);
  ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::ImpactHeavy);
  CollectSound();
  // With the default timeJump this is 0.9 seconds after the press, while the landing tween has 0.1
  // left to run.
  isJump = false;
}

void Game::OnCancelJump() {
  // The tweens run apart from the coroutine, so both have to be stopped: the tweens to free the
  // roll, the coroutine so that it starts no landing.
  if (engine::Transform* roll = tfToiletPaper.Get()) engine::Tweens::Kill(roll);
  if (hopSequence) StopCoroutine(hopSequence);
  hopSequence = {};
}

void Game::StopFollowing() {
  if (Brivolt::FollowObject* rig = objFollow.Get()) rig->SetEnabled(false);
}

void Game::OnLose() {
  // A roll already past the goal rolls on to its win.
  if (willWin || willShowWin) return;
  willWin = true;
  StopFollowing();
  SetLose();
  StopAllCoroutines();
}

void Game::OnWin() {
  if (willShowWin || willWin) return;
  willShowWin = true;
  StopFollowing();
  StartCoroutine(ShowWin());
}

engine::Coroutine Game::ShowWin() {
  co_await engine::WaitSeconds(WIN_WAIT);
  if (ToiletPaperItem* item = rollItem.Get()) item->OnStopRolling(false);
  willWin = true;
  RestoreGravity();
  SetWin();
}

}  // namespace TPJumpGame
