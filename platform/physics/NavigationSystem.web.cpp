// Without a navigation library (see NavMesh.web.cpp) agents stand where they are placed.
#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/World.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/NavigationSystem.h"

namespace engine {

bool NavigationAvailable() { return false; }

// crowdPtr stays null in this build, so there is nothing to free.
NavigationSystem::NavigationSystem() = default;
NavigationSystem::~NavigationSystem() = default;

NavigationSystem* NavigationSystem::Of(World* world) {
  if (!world) return nullptr;
  if (auto* s = world->GetSystem<NavigationSystem>()) return s;
  return world->AddSystem<NavigationSystem>();
}

// The colliders are not gathered, since Build ignores its geometry here. It still stores the
// settings and returns false.
bool NavigationSystem::BakeFromWorld(World&, const NavMeshBuildSettings& settings, uint32_t) {
  return Bake({}, settings);
}
bool NavigationSystem::Bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
  return mesh.Build(geometry, settings);
}
void NavigationSystem::ResetCrowd() {}
// Reports the same result as a failed placement.
bool NavigationSystem::PlaceAgent(NavMeshAgent*, Vector3) { return false; }
// Agents are not registered, so there is no list to maintain or step.
void NavigationSystem::Add(NavMeshAgent*) {}
void NavigationSystem::Remove(NavMeshAgent*) {}
void NavigationSystem::OnAfterUpdate(World&) {}
void NavigationSystem::Tick(float) {}

NavigationSystem* NavMeshAgent::System() const {
  World* w = gameObject->world();
  return w ? w->GetSystem<NavigationSystem>() : nullptr;
}
void NavMeshAgent::OnEnable() {}
void NavMeshAgent::OnDisable() {}
// Keeps the goal so that destination() returns it; false tells the caller that the agent will not
// move.
bool NavMeshAgent::SetDestination(Vector3 goal) {
  target = goal;
  return false;
}
void NavMeshAgent::ResetPath() { moving = false; }
Vector3 NavMeshAgent::velocity() const { return {}; }
// The transform is the only position there is without a crowd.
Vector3 NavMeshAgent::nextPosition() const { return transform->position(); }
float NavMeshAgent::remainingDistance() const { return 0.0f; }
// Stays false even if the agent happens to stand on its goal.
bool NavMeshAgent::reachedDestination() const { return false; }
bool NavMeshAgent::Warp(Vector3) { return false; }
void NavMeshAgent::ApplySettings() {}

}  // namespace engine
