// The roll's contact logic: a solid object named with "jump" (a ramp) makes the visible roll hop,
// any other solid object it touches ends the run as lost. Trigger zones are not contacts.
#pragma once

#include "games/DriveTP1Game/GameItem.h"
#include "platform/engine/object/Ref.h"
#include "platform/physics/CollisionReports.h"

namespace engine {
class Transform;
}

namespace DriveTP1Game {

class ToiletPaper : public GameItem, public engine::CollisionReceiver {
 public:
  static constexpr float HOP_HEIGHT = 5.0f;
  static constexpr float HOP_UP = 0.4f;
  static constexpr float HOP_DOWN = 0.2f;

  engine::Ref<engine::Transform> objDisplay;  // the visible roll, lifted when hopping
  engine::Ref<engine::Transform> objTrail;
  bool IsJump() const { return isJump; }

  void OnJump();
  void HideTrail() {}
  // One contact with that object (the other side of a report).
  void OnContact(engine::GameObject* other, bool otherIsTrigger);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Coroutine Hop();
  bool isJump = false;
};

}  // namespace DriveTP1Game
