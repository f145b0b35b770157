#pragma once
// The 2D physics of one World, run in the fixed step like PhysicsSystem (same order: pending
// changes, transforms in, step, transforms out, reports; see CollisionReports.h).
#include <vector>

#include "platform/engine/object/Ref.h"
#include "platform/engine/world/System.h"
#include "platform/physics/ComponentBook.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class World;

class Physics2DSystem final : public System, public physics::ComponentBook<Collider2D, Rigidbody2D> {
 public:
  static Physics2DSystem* Of(World* world);  // added when missing
  static Physics2DSystem* Current();

  PhysicsWorld2D& world2D() { return sim; }
  bool autoSimulation = true;

  void Simulate(float dt);
  void Flush();

  void Add(Collider2D* c);
  void Remove(Collider2D* c);
  void Add(Rigidbody2D* b);
  void Remove(Rigidbody2D* b);

  void OnAttach(World& world) override;
  void OnDetach(World& world) override;
  void OnFixedStep(World& world, float fixedDeltaTime) override;

 private:
  Rigidbody2D* OwnerOf(const Collider2D* c) const;
  void RebuildStatic(Collider2D* c);
  void RebuildBody(Rigidbody2D* b);
  void PushTransforms(float dt);
  void PullTransforms();
  void Report();

  PhysicsWorld2D sim;
  bool flushing = false;
  float lastStep = 0.02f;
};

namespace Physics2D {
Vector2 gravity();
void SetGravity(Vector2 g);
bool autoSimulation();
void SetAutoSimulation(bool on);
void Simulate(float step);
void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
bool GetIgnoreLayerCollision(int layer1, int layer2);
}  // namespace Physics2D

}  // namespace engine
