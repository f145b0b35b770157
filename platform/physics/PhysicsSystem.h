#pragma once
// The 3D physics of one World: keeps the Bullet world in step with the colliders, bodies and
// joints of the world's objects and runs it in the fixed step.
//
// Per fixed step (after every FixedUpdate, when automatic simulation is on): pending structure
// changes are applied, moved transforms are pushed to their bodies, the simulation steps, body
// transforms are written back, then contact and trigger reports are sent (see
// CollisionReports.h for their order). With automatic simulation off nothing moves until
// Simulate() is called. The first physics component of a world adds this system to it.
#include <cstdint>
#include <vector>

#include "platform/engine/object/Ref.h"
#include "platform/engine/world/System.h"
#include "platform/physics/ComponentBook.h"
#include "platform/physics/PhysicsWorld3D.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;
class Joint;
class World;

class PhysicsSystem final : public System, public physics::ComponentBook<Collider, Rigidbody> {
 public:
  PhysicsSystem() = default;
  ~PhysicsSystem() override;

  // The world's physics system, added when missing; null without a world.
  static PhysicsSystem* Of(World* world);
  // Of(World::Current()).
  static PhysicsSystem* Current();

  PhysicsWorld3D& world3D() { return sim; }

  bool autoSimulation = true;
  bool queriesHitTriggers = true;

  // One simulation step of `dt` seconds with its reports.
  void Simulate(float dt);
  // Applies pending changes now (queries and body calls do this themselves).
  void Flush();

  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask, bool hitTriggers,
               RaycastHit& hit);
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                                     bool hitTriggers);

  // Called by the components.
  void Add(Collider* c);
  void Remove(Collider* c);
  void Add(Rigidbody* b);
  void Remove(Rigidbody* b);
  void Add(Joint* j);
  void Remove(Joint* j);
  void Build(Rigidbody* b);  // rebuilds now when pending
  void ResetPairs() { sim.RefilterPairs(); }

  void OnAttach(World& world) override;
  void OnDetach(World& world) override;
  void OnFixedStep(World& world, float fixedDeltaTime) override;

 private:
  Rigidbody* OwnerOf(const Collider* c) const;
  void RebuildStatic(Collider* c);
  void RebuildBody(Rigidbody* b);
  void RemoveBodyObjects(Rigidbody* b);
  void RebuildJoint(Joint* j);
  void PushTransforms();
  void PullTransforms();
  void Report();
  RaycastHit Convert(const RaycastHit3D& h) const;

  World* owner = nullptr;
  PhysicsWorld3D sim;
  std::vector<Ref<Joint>> joints;
  bool flushing = false;
};

}  // namespace engine
