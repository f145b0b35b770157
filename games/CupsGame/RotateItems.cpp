/*
 * UpdateRotate stores a target angle and hides the arrow; the turn waits for the next physics
 * step, when FixedUpdateGame hands the stored angle to the rigidbody.
 */
#include "games/CupsGame/RotateItems.h"

#include "games/CupsGame/Game.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace CupsGame {

void RotateItems::UpdateRotate(float degrees) {
  angleVelocity = {0, 0, degrees};
  if (engine::GameObject* arrow = objArrow.Get(); arrow && arrow->activeSelf()) arrow->SetActive(false);
}

void RotateItems::OnCheckActivePoop() {
  if (engine::GameObject* poop = objPoop.Get()) poop->SetActive(isHasPoop);
  if (engine::GameObject* arrow = objArrow.Get()) arrow->SetActive(!isHasPoop);
}

void RotateItems::FixedUpdateGame(float /*dt*/) {
  Game* g = GetGame();
  engine::Rigidbody* body = _rid3d.Get();
  // An angle set before the game is ready stays in angleVelocity and applies at the first ready
  // step.
  if (!g || !g->HasReady() || !body) return;
  body->MoveRotation(engine::Quaternion::Euler(angleVelocity));
}

}  // namespace CupsGame
