#pragma once
// One ray hit against 3D colliders.
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  // Triangle meshes only; -1 and (0, 0) elsewhere.
  int triangleIndex = -1;
  Vector2 textureCoord;
  Vector3 barycentricCoordinate;
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;

  GameObject* gameObject() const;
  Transform* transform() const;
};

}  // namespace engine
