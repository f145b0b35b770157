/*
 * Locks in the first choice, then holds the result until the chosen mover reports through OnDone.
 */
#include "games/IntestineGame/Game.h"

#include "platform/engine/object/GameObject.h"
#include "presentation/sound/SoundSystem.h"

namespace IntestineGame {

bool Game::OnClickMe(bool isCorrect) {
  if (engine::GameObject* hint = objTutorial.Get()) hint->SetActive(false);
  if (isClick || GetRunState() != ::BaseGame::RunState::RUNNING) return false;
  if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_COLLECT_ITEM_1, SoundIDs::SFX_COLLECT_ITEM_4);
  // Set before the coroutine starts, so a second tap can't start another ending.
  isClick = true;
  StartCoroutine(EndSequence(isCorrect));
  return true;
}

engine::Coroutine Game::EndSequence(bool isWin) {
  co_await engine::WaitUntil([this] { return isMoveDone; });
  if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(isWin ? SoundIDs::SFX_SPLASH : SoundIDs::SFX_EXPLODE);
  if (isWin) {
    ++_score;
    // Listeners hear of the point half a second before SetWin; without a channel only _score
    // changes.
    if (ScoreEvent) ScoreEvent->Raise(1);
  }
  co_await engine::WaitSeconds(RESULT_DELAY_SECONDS);
  if (isWin)
    SetWin();
  else
    SetLose();
}

}  // namespace IntestineGame
