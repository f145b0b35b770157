/*
 * Keeps a moved plate within a sphere round its starting point and restarts the splash on each
 * score.
 */
#include "games/PoopFallGame/Plate.h"

#include "platform/engine/object/GameObject.h"

namespace PoopFallGame {

void Plate::Translate(engine::Vector3 d) {
  if (freezeX) d.x = 0;
  if (freezeY) d.y = 0;
  if (freezeZ) d.z = 0;
  engine::Vector3 p = transform->position() + d;
  engine::Vector3 off = engine::Vector3::ClampMagnitude(p - centerPoint, radius);
  transform->SetPosition(centerPoint + off);
}

void PlateItem::OnScore(int) {
  if (!objWater) return;
  // Switching off first matters: activating an object that is already active would restart
  // nothing.
  objWater->SetActive(false);
  objWater->SetActive(true);
}

}  // namespace PoopFallGame
