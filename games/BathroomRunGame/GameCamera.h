// The camera rig: follows the character while it runs and walks out; the camera inside keeps its
// offset and casts the rays that find the floor under the finger.
#pragma once

#include "games/BathroomRunGame/GameItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Camera;
}

namespace BathroomRunGame {

class Player;

class GameCamera : public GameItem {
 public:
  engine::Ref<Player> player;
  engine::Ref<engine::Camera> mainCamera;

  void LateUpdateGame(float dt) override;
  // The floor point (y = 0) under a screen point; false for a ray parallel to the floor, which
  // meets it nowhere.
  bool GetGroundPosition(engine::Vector2 screenPoint, engine::Vector3& ground) const;
};

}  // namespace BathroomRunGame
