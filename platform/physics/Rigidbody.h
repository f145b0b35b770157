#pragma once
// A simulated body: its object's transform follows the simulation after every step, and the
// colliders on the object and its descendants (down to the next body) make its shape.
// Settings apply at once; a body added this frame can be pushed before its first step.
#include <cstdint>
#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/physics/PhysicsWorld3D.h"

namespace engine {

namespace physics {
template <class, class>
class ComponentBook;
}

class PhysicsSystem;

class Rigidbody final : public Behaviour {
 public:
  float mass() const { return massValue; }
  void SetMass(float m);
  bool useGravity() const { return gravity; }
  void SetUseGravity(bool g);
  bool isKinematic() const { return kinematic; }
  void SetKinematic(bool k);
  float drag() const { return dragValue; }
  void SetDrag(float d);
  float angularDrag() const { return angularDragValue; }
  void SetAngularDrag(float d);
  std::uint32_t constraints() const { return constraintBits; }
  void SetConstraints(std::uint32_t c);

  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  // Radians per second.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 w);
  void AddForce(Vector3 force, ForceMode mode = ForceMode::FORCE);
  void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::FORCE);
  void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::FORCE);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::FORCE);

  // The body's placement; setting it teleports (the transform follows at once).
  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion r);
  // Kinematic bodies travel there during the next step, pushing what they meet; dynamic ones teleport.
  void MovePosition(Vector3 p);
  void MoveRotation(Quaternion r);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;
  template <class, class>
  friend class physics::ComponentBook;
  friend class Joint;
  PhysicsWorld3D* Built() const;  // the world, with this body built; null when it cannot be
  void MarkDirty();

  float massValue = 1.0f;
  bool gravity = true;
  bool kinematic = false;
  float dragValue = 0.0f;
  float angularDragValue = 0.05f;
  std::uint32_t constraintBits = CONSTRAINTS_NONE;
  // Kept by the physics system.
  std::uint32_t object = 0;
  std::vector<std::uint32_t> triggerObjects;
  Vector3 syncedPosition, syncedScale;
  Quaternion syncedRotation;
  int syncedLayer = -1;
  bool hasMoveTarget = false;
  Vector3 movePosition;
  Quaternion moveRotation;
  bool dirty = false;
};

}  // namespace engine
