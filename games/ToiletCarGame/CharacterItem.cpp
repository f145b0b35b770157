/*
 * Runs the car's slides: MoveTo fixes start, end and duration, then UpdateGame advances the eased
 * position each frame, calls OnActiveTiles for the units crossed and OnShake on arrival.
 */
#include "games/ToiletCarGame/CharacterItem.h"

#include <cmath>

#include "games/ToiletCarGame/Game.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/Ease.h"

namespace ToiletCarGame {

using engine::Vector3;

bool CharacterItem::IsHidden() const {
  engine::GameObject* d = display.Get();
  return !d || !d->activeSelf();
}

void CharacterItem::Fire(const char* trigger) {
  if (engine::Animator* a = animator.Get()) a->SetTrigger(trigger);
}

void CharacterItem::SpawnAt(Vector3 position) {
  if (engine::GameObject* d = display.Get(); d && !d->activeSelf()) d->SetActive(true);
  transform->SetPosition(position);
  destination = position;
  Fire("spawn");
  isFinish = false;
}

void CharacterItem::MoveTo(Vector3 target) {
  // SpawnAt also sets destination, so a move to the cell the car already stands on starts nothing.
  if (target == destination) return;
  isRunning = true;
  ticker = 0;
  jumpStep = 0;
  destination = target;
  lastPosition = transform->position();
  // Holds the duration of this slide: 3 units take 0.3 s.
  RUN_TIME = Vector3::Distance(lastPosition, destination) * MAX_RUN_TIME;
  Fire("start");
}

void CharacterItem::Finish() {
  Fire("finish");
  isFinish = true;
}

void CharacterItem::UpdateGame(float dt) {
  GameItem::UpdateGame(dt);
  if (!isRunning || ticker >= RUN_TIME) return;
  ticker += dt;
  Game* g = GetGame();
  if (ticker >= RUN_TIME) {
    ticker = RUN_TIME;
    isRunning = false;
    Fire("end");
    if (g) g->OnShake();
  }
  const float t = RUN_TIME > 0 ? ticker / RUN_TIME : 1.0f;
  transform->SetPosition(lastPosition + (destination - lastPosition) * engine::Eases::InOutQuart(t));
  // Distance is measured from the start of the slide; the small addend keeps a rounded 2.99999
  // from being floored to 2, which would lose the last tile's report.
  const int n = static_cast<int>(std::floor(Vector3::Distance(lastPosition, transform->position()) + 1e-4f));
  // A long frame can cross several units at once: every one of them is reported, in order.
  while (n > jumpStep) {
    ++jumpStep;
    if (g) g->OnActiveTiles();
  }
}

}  // namespace ToiletCarGame
