/*
 * Forwards the queries and settings of the Physics namespace to the PhysicsSystem of the current
 * world, which is looked up anew on each call. With no system, queries come back empty and getters
 * answer with fixed defaults. The ray overloads end in the origin and direction form or in
 * RaycastAll, and those two turn the caller's distance and trigger choice into the arguments the
 * system takes.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

GameObject* RaycastHit::gameObject() const {
  Collider* c = collider.Get();
  return c ? c->gameObject : nullptr;
}

Transform* RaycastHit::transform() const {
  Collider* c = collider.Get();
  return c ? c->transform : nullptr;
}

namespace Physics {

namespace {
PhysicsSystem* Sys() { return PhysicsSystem::Current(); }
// USE_GLOBAL reads the system's flag at call time. IGNORE gives false even while that flag is on.
bool HitTriggers(PhysicsSystem& s, QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::USE_GLOBAL ? s.queriesHitTriggers : q == QueryTriggerInteraction::COLLIDE;
}
// Turns an unlimited request into -1: 1e30 becomes -1, while 50 stays 50. Callers turn away
// distances of zero or less beforehand, so a -1 passed on can't be a caller's own value.
float Limit(float maxDistance) { return maxDistance >= INFINITE_DISTANCE ? -1.0f : maxDistance; }
}  // namespace

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
             QueryTriggerInteraction triggers) {
  PhysicsSystem* s = Sys();
  if (!s || maxDistance <= 0.0f) return false;
  return s->Raycast(origin, direction, Limit(maxDistance), layerMask, HitTriggers(*s, triggers), hit);
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
             QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
  RaycastHit hit;
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                   QueryTriggerInteraction triggers) {
  PhysicsSystem* s = Sys();
  if (!s || maxDistance <= 0.0f) return {};
  return s->RaycastAll(ray.origin, ray.direction, Limit(maxDistance), layerMask, HitTriggers(*s, triggers));
}

int RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance, std::uint32_t layerMask,
                    QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> all = RaycastAll(ray, maxDistance, layerMask, triggers);
  // All hits are gathered first and then cut to the size of `results`: 5 hits into a vector of 3
  // copies 3 and returns 3. Elements past the returned count keep their old values, and an empty
  // vector gives 0.
  int n = static_cast<int>(std::min(all.size(), results.size()));
  std::copy_n(all.begin(), n, results.begin());
  return n;
}

Vector3 gravity() {
  PhysicsSystem* s = Sys();
  return s ? s->world3D().GetGravity() : Vector3(0, -9.81f, 0);
}

namespace {
std::uint64_t gravitySets = 0;
}  // namespace

std::uint64_t gravitySetCount() { return gravitySets; }

void SetGravity(Vector3 g) {
  // Counted before the system is looked up, so a call without a current world still raises the
  // count.
  ++gravitySets;
  if (PhysicsSystem* s = Sys()) s->world3D().SetGravity(g);
}

bool autoSimulation() {
  PhysicsSystem* s = Sys();
  return s ? s->autoSimulation : true;
}

void SetAutoSimulation(bool on) {
  if (PhysicsSystem* s = Sys()) s->autoSimulation = on;
}

bool queriesHitTriggers() {
  PhysicsSystem* s = Sys();
  return s ? s->queriesHitTriggers : true;
}

void SetQueriesHitTriggers(bool on) {
  if (PhysicsSystem* s = Sys()) s->queriesHitTriggers = on;
}

void Simulate(float step) {
  if (PhysicsSystem* s = Sys()) s->Simulate(step);
}

void IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsSystem* s = Sys();
  if (!s) return;
  s->world3D().Layers().IgnoreLayerCollision(layer1, layer2, ignore);
  // The matrix changes before the pairs are reset, so whatever the reset leads to meets the new
  // rule.
  s->ResetPairs();
}

bool GetIgnoreLayerCollision(int layer1, int layer2) {
  PhysicsSystem* s = Sys();
  return s ? s->world3D().Layers().GetIgnoreLayerCollision(layer1, layer2) : false;
}

}  // namespace Physics

}  // namespace engine
