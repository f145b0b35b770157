/*
 * Turns pointer movement into one shared tilt for the cups and settles the outcome. Start collects
 * the cups, BeginGame registers the poop and swaps the gravity, OnDrag turns the cups, and
 * PoopItem reports through OnWillWin or OnFloor. The willWin and lost flags make the first report
 * final.
 */
#include "games/CupsGame/Game.h"

#include <algorithm>

#include "games/CupsGame/PoopItem.h"
#include "games/CupsGame/RotateItems.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Physics.h"
#include "presentation/sound/SoundSystem.h"

namespace CupsGame {

void Game::Start() {
  listRotate.clear();
  if (engine::Transform* root = tfLevels.Get())
    for (RotateItems* cup : root->gameObject->GetComponentsInChildren<RotateItems>()) listRotate.push_back(cup);
}

void Game::BeginGame(bool isRefresh) {
  Base::BeginGame(isRefresh);
  for (auto& ref : listRotate)
    if (RotateItems* cup = ref.Get(); cup && cup->isHasPoop)
      if (engine::GameObject* poop = cup->objPoop.Get())
        if (auto* item = poop->GetComponent<PoopItem>()) AddObject(item);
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

// May run several times in one level, writing the same saved value. Without the flag, a game
// destroyed before BeginGame would set a gravity it never read.
void Game::RestoreGravity() {
  if (gravitySaved) engine::Physics::SetGravity(oldGravity);
}

void Game::OnDrag(float x) {
  isReady = true;
  if (willWin) return;
  // Zero stands for no previous point, as OnTouchUp leaves it, so the first event of a drag turns
  // nothing.
  if (lasX == 0) lasX = x;
  dragX = lasX - x;
  lasX = x;
  // Moving from x 0.50 to 0.55 gives -0.05 * 120 = -6, so rotateZ grows by 6. The limit of 10
  // applies to each event, not to the total tilt.
  const float step = std::clamp(dragX * movingSpeed, -maxRotate, maxRotate);
  rotateZ -= step;
  for (auto& ref : listRotate)
    if (RotateItems* cup = ref.Get()) cup->UpdateRotate(rotateZ);
}

void Game::OnWillWin() {
  // A loss already under way stands, and its gravity stays until the level ends.
  if (lost || willWin || GetRunState() != ::BaseGame::RunState::RUNNING) return;
  RestoreGravity();
  // Set before the delayed SetWin, so a floor contact during the wait is ignored.
  willWin = true;
  ++_score;
  if (ScoreEvent) ScoreEvent->Raise(1);
  Invoke([this] { SetWin(); }, WIN_DELAY_SECONDS);
}

void Game::OnFloor() {
  if (willWin || lost) return;  // the win came first
  lost = true;
  if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_LOSE);
  SetLose();
}

}  // namespace CupsGame
