/*
 * Moves the rig onto the active character and intersects screen rays with the floor plane.
 */
#include "games/BathroomRunGame/GameCamera.h"

#include <cmath>

#include "games/BathroomRunGame/Player.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"

namespace BathroomRunGame {

void GameCamera::LateUpdateGame(float) {
  Player* p = player.Get();
  if (p && p->IsActive()) transform->SetPosition(p->GetPosition());
}

bool GameCamera::GetGroundPosition(engine::Vector2 screenPoint, engine::Vector3& ground) const {
  engine::Camera* cam = mainCamera.Get();
  if (!cam) return false;
  const engine::Ray ray = cam->ScreenPointToRay(screenPoint);
  if (std::fabs(ray.direction.y) < 1e-5f) return false;
  // Solves origin.y + t * direction.y = 0: from height 17 with a slope of -0.85, t is 20.
  ground = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
  return true;
}

}  // namespace BathroomRunGame
