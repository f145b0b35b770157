#pragma once
// Joints between the Rigidbody on this object and `connectedBody` (none: the world).
// Anchors are in each body's own frame; with `autoConfigureConnectedAnchor` the connected anchor
// is wherever this anchor sits when the joint is built. Rebuilt when either body is rebuilt.
#include <cstdint>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/physics/PhysicsWorld3D.h"

namespace engine {

class Rigidbody;
class PhysicsSystem;

class Joint : public Behaviour {
 public:
  Ref<Rigidbody> connectedBody;
  Vector3 anchor;
  Vector3 connectedAnchor;
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;

  // Re-reads the fields above (call after changing them).
  void Refresh();

 protected:
  explicit Joint(PhysicsWorld3D::JointType type) : type(type) {}
  void OnEnable() override;
  void OnDisable() override;
  virtual void Describe(PhysicsWorld3D::JointDesc& desc) const { (void)desc; }

 private:
  friend class PhysicsSystem;
  PhysicsWorld3D::JointType type;
  std::uint32_t joint = 0;
  std::uint32_t builtA = 0, builtB = 0;
};

class HingeJoint final : public Joint {
 public:
  HingeJoint() : Joint(PhysicsWorld3D::JointType::HINGE) {}
  Vector3 axis{1, 0, 0};

 protected:
  void Describe(PhysicsWorld3D::JointDesc& desc) const override { desc.axis = axis; }
};

class SpringJoint final : public Joint {
 public:
  SpringJoint() : Joint(PhysicsWorld3D::JointType::SPRING) {}
  float spring = 10.0f;
  float damper = 0.2f;

 protected:
  void Describe(PhysicsWorld3D::JointDesc& desc) const override {
    desc.spring = spring;
    desc.damper = damper;
  }
};

class FixedJoint final : public Joint {
 public:
  FixedJoint() : Joint(PhysicsWorld3D::JointType::FIXED) {}
};

}  // namespace engine
