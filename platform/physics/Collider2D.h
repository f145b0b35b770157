#pragma once
// 2D colliders, in the x-y plane of their object. A collider under a Rigidbody2D belongs to that
// body; one without is static. Any change rebuilds the owning body's shapes before the next step.
#include <cstdint>
#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace engine {

namespace physics {
template <class, class>
class ComponentBook;
}

class Rigidbody2D;
class Physics2DSystem;

class Collider2D : public Behaviour {
 public:
  bool isTrigger() const { return trigger; }
  void SetTrigger(bool value);
  Vector2 offset() const { return offsetValue; }
  void SetOffset(Vector2 o);
  Rigidbody2D* attachedRigidbody() const;

  // The shape in this collider's frame, scaled; false when there is nothing to build.
  virtual bool BuildShape(ShapeDesc2D& out, Vector2 scale) const = 0;

 protected:
  Collider2D() = default;
  void OnEnable() override;
  void OnDisable() override;
  void MarkDirty();

 private:
  friend class Physics2DSystem;
  template <class, class>
  friend class physics::ComponentBook;
  bool trigger = false;
  Vector2 offsetValue;
  // Kept by the 2D physics system.
  std::uint32_t staticBody = 0;
  Ref<Rigidbody2D> owner;
  Vector3 syncedPosition, syncedScale;
  float syncedAngle = 0.0f;
  int syncedLayer = -1;
  bool dirty = false;
};

class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return radiusValue; }
  void SetRadius(float r);
  bool BuildShape(ShapeDesc2D& out, Vector2 scale) const override;

 private:
  float radiusValue = 0.5f;
};

class BoxCollider2D final : public Collider2D {
 public:
  Vector2 size() const { return sizeValue; }
  void SetSize(Vector2 s);
  bool BuildShape(ShapeDesc2D& out, Vector2 scale) const override;

 private:
  Vector2 sizeValue{1, 1};
};

// An outline of one or more closed paths, all one collider (reports name it once). Static solid
// outlines collide on their edges; triggers and outlines on bodies are filled.
class PolygonCollider2D final : public Collider2D {
 public:
  int pathCount() const { return static_cast<int>(paths.size()); }
  // Grows or shrinks the list; new paths are empty.
  void SetPathCount(int count);
  const std::vector<Vector2>& GetPath(int index) const;
  // Grows the list when index is past its end.
  void SetPath(int index, std::vector<Vector2> points);
  void RemovePath(int index);
  // Kept for content that marks outlines as merged; every outline here is one collider.
  bool usedByComposite = false;
  bool BuildShape(ShapeDesc2D& out, Vector2 scale) const override;

 private:
  std::vector<std::vector<Vector2>> paths;
};

}  // namespace engine
