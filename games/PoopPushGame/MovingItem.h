// The walker's contact logic: its trigger touching a brick that still stands in a wall loses
// (blown-away bricks are on the free layer, which the walker's layer never meets).
#pragma once

#include <string>

#include "games/PoopPushGame/GameItem.h"
#include "platform/physics/CollisionReports.h"

namespace engine {
class GameObject;
}

namespace PoopPushGame {

class MovingItem : public GameItem, public engine::CollisionReceiver {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnContact(engine::GameObject* other, const std::string& otherName);
};

}  // namespace PoopPushGame
