#pragma once
// 3D colliders. A collider under a Rigidbody (on its object or a descendant) is part of that
// body; one without becomes a static collider. Changing a collider (size, trigger flag, mesh)
// or enabling/disabling it rebuilds its body before the next step or query.
#include <cstdint>
#include <memory>

#include "platform/engine/math/Geometry.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/physics/PhysicsWorld3D.h"

namespace engine {

namespace physics {
template <class, class>
class ComponentBook;
}

class Mesh;
class Rigidbody;
class PhysicsSystem;

class Collider : public Behaviour {
 public:
  bool isTrigger() const { return trigger; }
  void SetTrigger(bool value);
  Vector3 center() const { return centerValue; }
  void SetCenter(Vector3 c);
  // The body this collider belongs to, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // World-space bounds of the shape (from its current placement).
  Bounds bounds() const;

  // The shape in this collider's frame, scaled by `scale`; false when there is nothing to build.
  virtual bool BuildShape(ShapeDesc3D& out, Vector3 scale) const = 0;

 protected:
  Collider() = default;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void MarkDirty();
  bool isMesh = false;  // a MeshCollider (checked every step for mesh changes)

 private:
  friend class PhysicsSystem;
  template <class, class>
  friend class physics::ComponentBook;
  bool trigger = false;
  Vector3 centerValue;
  // Kept by the physics system.
  std::uint32_t ownObject = 0;  // static or trigger object of this collider, 0 if none
  Ref<Rigidbody> owner;
  Vector3 syncedPosition, syncedScale;
  Quaternion syncedRotation;
  int syncedLayer = -1;
  std::uint64_t meshVersion = 0;
  bool dirty = false;
};

class BoxCollider final : public Collider {
 public:
  Vector3 size() const { return sizeValue; }
  void SetSize(Vector3 s);
  bool BuildShape(ShapeDesc3D& out, Vector3 scale) const override;

 private:
  Vector3 sizeValue{1, 1, 1};
};

class SphereCollider final : public Collider {
 public:
  float radius() const { return radiusValue; }
  void SetRadius(float r);
  bool BuildShape(ShapeDesc3D& out, Vector3 scale) const override;

 private:
  float radiusValue = 0.5f;
};

class CapsuleCollider final : public Collider {
 public:
  float radius() const { return radiusValue; }
  void SetRadius(float r);
  float height() const { return heightValue; }
  void SetHeight(float h);
  // 0 x, 1 y, 2 z.
  int direction() const { return directionValue; }
  void SetDirection(int d);
  bool BuildShape(ShapeDesc3D& out, Vector3 scale) const override;

 private:
  float radiusValue = 0.5f;
  float heightValue = 2.0f;
  int directionValue = 1;
};

// A triangle mesh. Concave meshes are static or kinematic only; on a dynamic body the mesh is
// used as its convex hull (as `convex` asks). Rebuilt when the mesh's version changes.
class MeshCollider final : public Collider {
 public:
  MeshCollider() { isMesh = true; }
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> m);
  bool convex() const { return convexValue; }
  void SetConvex(bool c);
  bool BuildShape(ShapeDesc3D& out, Vector3 scale) const override;

 private:
  friend class PhysicsSystem;
  template <class, class>
  friend class physics::ComponentBook;
  std::shared_ptr<Mesh> mesh;
  bool convexValue = false;
};

}  // namespace engine
