/*
 * Counts the level's targets at begin and takes one off for each reported flush, scoring it;
 * reaching zero wins. UpdateGame runs the clock that can lose the level first.
 */
#include "games/SkeletonGame/Game.h"

#include "games/SkeletonGame/Target.h"
#include "presentation/sound/SoundSystem.h"

namespace SkeletonGame {

void Game::BeginGame(bool isRefresh) {
  Base::BeginGame(isRefresh);  // registers this level's items
  targetsLeft = 0;
  for (auto& ref : gameItems)
    if (dynamic_cast<Target*>(ref.Get())) ++targetsLeft;
  elapsed = 0;
}

void Game::UpdateGame(float dt) {
  Base::UpdateGame(dt);
  elapsed += dt;
  // The targetsLeft test keeps a late clock from turning a cleared level into a loss.
  if (timeLimit > 0 && elapsed >= timeLimit && targetsLeft > 0) {
    if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_LOSE);
    SetLose();
  }
}

void Game::OnTargetFlushed() {
  if (GetRunState() != ::BaseGame::RunState::RUNNING || targetsLeft <= 0) return;
  --targetsLeft;
  ++_score;
  if (ScoreEvent) ScoreEvent->Raise(1);
  if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_FLUSH_1);
  if (targetsLeft == 0) SetWin();
}

}  // namespace SkeletonGame
