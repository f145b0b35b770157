// The roll's contact logic and rolling animation: an "Obstacle" knocks it away (a loss for the
// game), the "Goal" wins. One contact is handled until OnReset clears it.
#pragma once

#include "games/TPJumpGame/GameItem.h"
#include "platform/engine/object/Ref.h"
#include "platform/physics/CollisionReports.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine

namespace TPJumpGame {

class ToiletPaperItem : public GameItem, public engine::CollisionReceiver {
 public:
  static constexpr float PUSH = 300.0f;
  static constexpr float WALL_PUSH = 50.0f;
  static constexpr float HEAD_ON_Z = 0.5f;

  engine::Ref<engine::Animator> _rollingAnimation;
  engine::Ref<engine::Collider> contact;  // the roll's own contact volume
  bool isReady = false;
  bool isActive = false;

  void OnStopRolling(bool rolling = false);
  bool IsRolling() const;
  void OnReset() { isActive = false; }
  // One contact with an object of that tag and name (the report's other side).
  void OnContact(engine::GameObject* other);

  void UpdateGame(float dt) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  void OnCreated() override;
};

}  // namespace TPJumpGame
