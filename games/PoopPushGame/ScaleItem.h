// The poop ball. Held, it sits in front of the walker and grows; its physical parts stay off, and
// whatever it touches counts for nothing (walking a held ball into a wall must not blow it up).
// Shot, it becomes a body: its first brick of a wall collapses that wall, and the ball is gone
// a second later.
#pragma once

#include <string>

#include "games/PoopPushGame/GameItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"
#include "platform/physics/CollisionReports.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace PoopPushGame {

class ScaleItem : public GameItem, public engine::CollisionReceiver {
 public:
  int FreeLayer = 23;
  engine::Ref<engine::GameObject> objPhysic;  // the collider part, live only once shot
  engine::Ref<engine::Transform> tfPoop;      // the visual that spins
  engine::Vector3 angles;                     // the visual's accumulated angles
  float radius = 0.45f;                       // the ball's radius at scale 1

  static constexpr float DESTROY_SECONDS = 1.0f;
  static constexpr float LOST_BELOW_Y = -20.0f;  // a shot ball that fell off the world

  void OnRotate(float degrees);
  // Grows every axis of the local scale; the ball keeps resting on the ground in front.
  void Grow(float amount);
  // Gives the ball its body and the push, and lets go of the walker.
  void Shoot(engine::Vector3 force);
  bool IsShot() const { return isShot; }
  bool IsDying() const { return dying; }

  void OnCollisionEnter(const engine::Collision& collision) override;
  // The contact rules by the other object (its name, lower-cased, and its brick).
  void OnContact(engine::GameObject* other, const std::string& otherName);
  void UpdateGame(float dt) override;

 protected:
  void OnCreated() override;

 private:
  void SetPhysicLayer(int layer);
  void Seat();
  bool isShot = false;
  bool dying = false;
};

}  // namespace PoopPushGame
