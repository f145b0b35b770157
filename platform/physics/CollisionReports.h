#pragma once
// What a contact or trigger report carries, and the interface components implement to get them.
//
// Reports come after each simulation step, pair by pair (in a stable order), first to the
// components of one side's object, then to the other's; a collider under a body reports to its
// own object and to the body's object when that is another one. Each component of an object is
// called in component order. An object (or component) destroyed or deactivated inside a report
// gets no later report; the other side still gets its own. Exits are not sent for colliders that
// were removed (destroyed, disabled, or their object deactivated). Pairs belong to colliders, so
// rebuilding a body (kind switched, collider added) keeps a touching pair as a stay; a pair the
// rules no longer allow (layers now ignored, a body removed so two statics meet) ends in an exit.
// Collisions need a dynamic body on one side; triggers need a body (dynamic or kinematic).
#include <string>
#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint {
  Vector3 point;
  Vector3 normal;  // towards the receiving side
};

// A 3D contact as seen by one side: everything about "the other".
struct Collision {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;
  Ref<GameObject> gameObject;
  // Copied at report time so they read correctly even after the other is destroyed.
  std::string otherName;
  std::string otherTag;
  int otherLayer = 0;
  Vector3 relativeVelocity;
  std::vector<ContactPoint> contacts;
};

// A 2D contact as seen by one side.
struct Collision2D {
  Ref<Collider2D> collider;
  Ref<Rigidbody2D> rigidbody;
  Ref<GameObject> gameObject;
  std::string otherName;
  std::string otherTag;
  int otherLayer = 0;
  Vector2 relativeVelocity;
  Vector2 point;
  Vector2 normal;
};

// Mixed into components that want 3D reports.
class CollisionReceiver {
 public:
  virtual ~CollisionReceiver() = default;
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
};

// Mixed into components that want 2D reports.
class CollisionReceiver2D {
 public:
  virtual ~CollisionReceiver2D() = default;
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace engine
