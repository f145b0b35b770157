/*
 * Joins the shared HoseStream helpers to the item's life cycle and to the calls Game makes.
 */
#include "games/CleanToiletGame/Hose.h"

#include "platform/engine/object/GameObject.h"

namespace CleanToiletGame {

void Hose::OnCreated() { CacheStream(); }

void Hose::BeginGame() {
  GameItem::BeginGame();
  ResetStream();
}

void Hose::UpdateGame(float dt) { ScrollWater(dt); }

void Hose::SetActive(bool value) {
  // objLine is touched only when SwitchStream returns true, and takes the opposite of value.
  if (!SwitchStream(value)) return;
  if (objLine) objLine->SetActive(!value);
}

void Hose::SetDirection(engine::Vector3 p) { TurnTowards(*transform, p); }

void Hose::SetTarget(engine::Vector3 p) { StretchTo(*transform, p); }

}  // namespace CleanToiletGame
