/*
 * Pairs the settings of a 2D body with the handle of its simulated counterpart. Setting getters
 * answer straight from the fields, while velocity, pose and sleep are asked of the 2D world
 * through Built(). The private state is open to Physics2DSystem by friendship, so both classes
 * must agree on its meaning.
 */
#pragma once
// A simulated 2D body: its object's x, y and z angle follow the simulation after every step.
#include <cstdint>

#include "platform/engine/object/Behaviour.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace engine {

namespace physics {
template <class, class>
class ComponentBook;
}

class Physics2DSystem;

class Rigidbody2D final : public Behaviour {
 public:
  RigidbodyType2D bodyType() const { return type; }
  void SetBodyType(RigidbodyType2D t);
  bool isKinematic() const { return type == RigidbodyType2D::KINEMATIC; }
  // Turning kinematic off gives DYNAMIC, whatever type the body had before.
  void SetKinematic(bool k) { SetBodyType(k ? RigidbodyType2D::KINEMATIC : RigidbodyType2D::DYNAMIC); }
  float mass() const { return massValue; }
  void SetMass(float m);
  float gravityScale() const { return gravityScaleValue; }
  void SetGravityScale(float g);
  float drag() const { return dragValue; }
  void SetDrag(float d);
  float angularDrag() const { return angularDragValue; }
  void SetAngularDrag(float d);
  bool freezeRotation() const { return fixedRotation; }
  void SetFreezeRotation(bool f);

  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float w);
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::FORCE);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::FORCE);
  Vector2 position() const;
  float rotation() const;  // degrees
  void MovePosition(Vector2 p);
  void MoveRotation(float angleDeg);
  bool IsSleeping() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics2DSystem;
  template <class, class>
  friend class physics::ComponentBook;
  // Null when there is no world, no system, no enabled component or no body; check it before using
  // the handle.
  PhysicsWorld2D* Built() const;
  RigidbodyType2D type = RigidbodyType2D::DYNAMIC;
  float massValue = 1.0f;
  float gravityScaleValue = 1.0f;
  float dragValue = 0.0f;
  float angularDragValue = 0.05f;
  bool fixedRotation = false;
  // Kept by the 2D physics system.
  std::uint32_t body = 0;
  Vector3 syncedPosition, syncedScale;
  float syncedAngle = 0.0f;
  // While true, movePosition and moveAngle form one complete pose, whichever of the two Move calls
  // came first.
  bool hasMoveTarget = false;
  Vector2 movePosition;
  float moveAngle = 0.0f;
  bool dirty = false;
};

}  // namespace engine
