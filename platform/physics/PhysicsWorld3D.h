#pragma once
// The 3D simulation on Bullet, as a plain class: objects (one Bullet body each) carrying shapes,
// a layer collision matrix, ray casts and contact/trigger pair tracking. It knows nothing of
// game objects; the physics system maps components onto it through the user keys.
//
// Ordering: Step() runs the simulation, then rebuilds the touching pairs; Events() lists the
// pairs that began, continued or ended in that step (ended pairs of removed objects are dropped
// silently: a removed shape gets no exit). Objects may be added or removed between steps and
// inside a report loop; the report list is a copy and never points into Bullet.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/math/Geometry.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/TriangleMeshData.h"

namespace engine {

enum class BodyKind3D : std::uint8_t { STATIC, KINEMATIC, DYNAMIC };
enum class ShapeType3D : std::uint8_t { BOX, SPHERE, CAPSULE, MESH, CONVEX_MESH };
// How a force is applied: continuous force, continuous acceleration, impulse, velocity change.
enum class ForceMode : std::uint8_t { FORCE, ACCELERATION, IMPULSE, VELOCITY_CHANGE };
enum class ContactPhase : std::uint8_t { ENTER, STAY, EXIT };

// Axis locks, as a bit set.
enum RigidbodyConstraints : std::uint32_t {
  CONSTRAINTS_NONE = 0,
  FREEZE_POSITION_X = 1u << 1,
  FREEZE_POSITION_Y = 1u << 2,
  FREEZE_POSITION_Z = 1u << 3,
  FREEZE_ROTATION_X = 1u << 4,
  FREEZE_ROTATION_Y = 1u << 5,
  FREEZE_ROTATION_Z = 1u << 6,
  FREEZE_POSITION = FREEZE_POSITION_X | FREEZE_POSITION_Y | FREEZE_POSITION_Z,
  FREEZE_ROTATION = FREEZE_ROTATION_X | FREEZE_ROTATION_Y | FREEZE_ROTATION_Z,
  FREEZE_ALL = FREEZE_POSITION | FREEZE_ROTATION,
};

struct ShapeDesc3D {
  ShapeType3D type = ShapeType3D::BOX;
  Vector3 center;                                // in the object's frame, already scaled
  Quaternion rotation;                           // in the object's frame
  Vector3 size{1, 1, 1};                         // box: full size, already scaled
  float radius = 0.5f;                           // sphere, capsule (scaled)
  float height = 2.0f;                           // capsule: total height including both caps (scaled)
  int direction = 1;                             // capsule axis: 0 x, 1 y, 2 z
  std::shared_ptr<const TriangleMeshData> mesh;  // MESH and CONVEX_MESH, vertices already scaled
  std::uint64_t userKey = 0;                     // reported back in hits and contacts
};

struct ObjectDesc3D {
  BodyKind3D kind = BodyKind3D::STATIC;
  Vector3 position;
  Quaternion rotation;
  float mass = 1.0f;
  bool useGravity = true;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool isTrigger = false;
  int layer = 0;
  std::uint32_t constraints = CONSTRAINTS_NONE;
  std::uint64_t userKey = 0;  // the owner (a body or a lone collider)
  // Non-zero: this object rides on that one (position and rotation relative to it), never
  // simulated itself; how trigger colliders of a body follow it.
  std::uint32_t attachTo = 0;
  std::vector<ShapeDesc3D> shapes;
};

struct RaycastHit3D {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  std::uint32_t object = 0;
  std::uint64_t shapeKey = 0;
  int triangleIndex = -1;  // on triangle meshes, else -1
  Vector2 textureCoord;    // interpolated on triangle meshes with texture coordinates
  Vector3 barycentricCoordinate;
};

struct ContactEvent3D {
  ContactPhase phase = ContactPhase::ENTER;
  bool trigger = false;
  std::uint32_t objectA = 0, objectB = 0;
  std::uint64_t shapeA = 0, shapeB = 0;
  Vector3 point;             // first contact point (zero for exits)
  Vector3 normal;            // from B towards A
  Vector3 relativeVelocity;  // velocity of A minus velocity of B
};

class PhysicsWorld3D {
 public:
  PhysicsWorld3D();
  ~PhysicsWorld3D();
  PhysicsWorld3D(const PhysicsWorld3D&) = delete;
  PhysicsWorld3D& operator=(const PhysicsWorld3D&) = delete;

  PhysicsLayers& Layers() { return layers; }
  const PhysicsLayers& Layers() const { return layers; }

  Vector3 GetGravity() const;
  void SetGravity(Vector3 g);

  // Returns 0 when the description cannot be simulated (logged); ids are never reused.
  std::uint32_t AddObject(const ObjectDesc3D& desc);
  void RemoveObject(std::uint32_t id);
  bool IsValid(std::uint32_t id) const;
  std::size_t ObjectCount() const;

  // Placement of the object's frame (shapes sit at their local placement inside it).
  void SetPose(std::uint32_t id, Vector3 position, Quaternion rotation);
  bool GetPose(std::uint32_t id, Vector3& position, Quaternion& rotation) const;
  // Kinematic objects: target for the next step; the step derives the velocity that pushes others.
  void MovePose(std::uint32_t id, Vector3 position, Quaternion rotation);

  BodyKind3D GetKind(std::uint32_t id) const;
  void SetKind(std::uint32_t id, BodyKind3D kind);
  void SetMass(std::uint32_t id, float mass);
  void SetUseGravity(std::uint32_t id, bool useGravity);
  void SetDamping(std::uint32_t id, float drag, float angularDrag);
  void SetConstraints(std::uint32_t id, std::uint32_t constraints);
  void SetLayer(std::uint32_t id, int layer);

  Vector3 GetVelocity(std::uint32_t id) const;
  void SetVelocity(std::uint32_t id, Vector3 v);
  Vector3 GetAngularVelocity(std::uint32_t id) const;  // radians per second
  void SetAngularVelocity(std::uint32_t id, Vector3 w);
  void AddForce(std::uint32_t id, Vector3 force, ForceMode mode);
  void AddForceAtPosition(std::uint32_t id, Vector3 force, Vector3 worldPoint, ForceMode mode);
  void AddTorque(std::uint32_t id, Vector3 torque, ForceMode mode);
  bool IsSleeping(std::uint32_t id) const;
  void Sleep(std::uint32_t id);
  void WakeUp(std::uint32_t id);

  // Joints between two objects (b == 0: the world). Anchors are in each object's frame.
  enum class JointType : std::uint8_t { HINGE, SPRING, FIXED };
  struct JointDesc {
    JointType type = JointType::HINGE;
    std::uint32_t a = 0, b = 0;
    Vector3 anchorA, anchorB;
    Vector3 axis{1, 0, 0};  // hinge axis in A's frame
    float spring = 10.0f;   // spring: stiffness
    float damper = 0.2f;    // spring: damping ratio in [0, 1]
    bool enableCollision = false;
  };
  std::uint32_t AddJoint(const JointDesc& desc);
  void RemoveJoint(std::uint32_t id);

  // Re-runs the pair filter on every object (after the layer matrix changed); pairs now
  // filtered out end with an exit at the next step.
  void RefilterPairs();

  void Step(float dt);
  const std::vector<ContactEvent3D>& Events() const { return events; }

  // Nearest first; maxDistance < 0 means unlimited.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask, bool hitTriggers,
               RaycastHit3D& hit) const;
  std::vector<RaycastHit3D> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                                       bool hitTriggers) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl;
  PhysicsLayers layers;
  std::vector<ContactEvent3D> events;
};

}  // namespace engine
