#pragma once
// The 2D simulation on Box2D, as a plain class: bodies with shapes (circles, boxes, polygon
// outlines of several paths), a layer collision matrix and contact/trigger pair tracking.
//
// Ordering: as PhysicsWorld3D — Step() simulates, then lists the pairs that began, continued or
// ended; shapes of removed bodies get no exit. Shapes are replaced all at once per body.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld3D.h"

namespace engine {

enum class RigidbodyType2D : std::uint8_t { DYNAMIC, KINEMATIC, STATIC };
enum class ForceMode2D : std::uint8_t { FORCE, IMPULSE };
enum class ShapeType2D : std::uint8_t { CIRCLE, BOX, POLYGON };

struct ShapeDesc2D {
  ShapeType2D type = ShapeType2D::CIRCLE;
  Vector2 offset;                           // in the body's frame, already scaled and turned
  float angle = 0.0f;                       // degrees, box only
  float radius = 0.5f;                      // circle
  Vector2 size{1, 1};                       // box: full size
  std::vector<std::vector<Vector2>> paths;  // polygon: closed outlines in the body's frame
  bool isTrigger = false;
  int layer = 0;
  float friction = 0.4f;
  float bounciness = 0.0f;
  std::uint64_t userKey = 0;
};

struct ContactEvent2D {
  ContactPhase phase = ContactPhase::ENTER;
  bool trigger = false;
  std::uint64_t shapeA = 0, shapeB = 0;
  Vector2 point;
  Vector2 normal;            // from A towards B
  Vector2 relativeVelocity;  // velocity of A minus velocity of B
};

class PhysicsWorld2D {
 public:
  PhysicsWorld2D();
  ~PhysicsWorld2D();
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  PhysicsLayers& Layers() { return layers; }

  Vector2 GetGravity() const;
  void SetGravity(Vector2 g);

  std::uint32_t AddBody(RigidbodyType2D type, Vector2 position, float angleDeg, std::uint64_t userKey);
  void RemoveBody(std::uint32_t id);
  bool IsValid(std::uint32_t id) const;
  // Replaces every shape of the body. Degenerate pieces are dropped (logged once per call).
  void SetShapes(std::uint32_t id, const std::vector<ShapeDesc2D>& shapes);
  int ShapeCount(std::uint32_t id) const;  // Box2D fixtures, for tests

  void SetType(std::uint32_t id, RigidbodyType2D type);
  void SetPose(std::uint32_t id, Vector2 position, float angleDeg);
  bool GetPose(std::uint32_t id, Vector2& position, float& angleDeg) const;
  // Kinematic: velocity that reaches the target in one step; dynamic: teleport.
  void MovePose(std::uint32_t id, Vector2 position, float angleDeg, float dt);
  // mass <= 0: from the shapes at density 1.
  void SetMass(std::uint32_t id, float mass);
  void SetGravityScale(std::uint32_t id, float scale);
  void SetDamping(std::uint32_t id, float linear, float angular);
  void SetFixedRotation(std::uint32_t id, bool fixed);
  Vector2 GetVelocity(std::uint32_t id) const;
  void SetVelocity(std::uint32_t id, Vector2 v);
  float GetAngularVelocity(std::uint32_t id) const;  // degrees per second
  void SetAngularVelocity(std::uint32_t id, float w);
  void AddForce(std::uint32_t id, Vector2 force, ForceMode2D mode);
  void AddTorque(std::uint32_t id, float torque, ForceMode2D mode);
  bool IsSleeping(std::uint32_t id) const;

  void RefilterPairs();
  void Step(float dt);
  const std::vector<ContactEvent2D>& Events() const { return events; }

  struct Impl;

 private:
  std::unique_ptr<Impl> impl;
  PhysicsLayers layers;
  std::vector<ContactEvent2D> events;
};

// Ear-clipping triangulation of one simple outline (either winding); indices into `path`.
std::vector<int> TriangulatePath2D(const std::vector<Vector2>& path);

}  // namespace engine
