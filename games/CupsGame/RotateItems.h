// One cup: a kinematic body turned every physics step to the shared target angle once play began.
#pragma once

#include "games/CupsGame/GameItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace CupsGame {

class RotateItems : public GameItem {
 public:
  engine::Ref<engine::Rigidbody> _rid3d;
  engine::Ref<engine::GameObject> objPoop;
  engine::Ref<engine::GameObject> objArrow;  // optional hint
  bool isHasPoop = false;
  engine::Vector3 angleVelocity;  // the target orientation (angles), not a speed

  void UpdateRotate(float degrees);
  // The poop shows only in the cup that holds it; the others show their arrow.
  void OnCheckActivePoop();
  void FixedUpdateGame(float dt) override;

 protected:
  void Start() override { OnCheckActivePoop(); }
};

}  // namespace CupsGame
