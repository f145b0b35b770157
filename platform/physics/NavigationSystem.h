#pragma once
// Navigation of one World: its baked nav mesh and the Detour crowd that moves every
// NavMeshAgent. The crowd steps once per frame after the updates (OnAfterUpdate) by the
// frame's delta time; agent transforms are written right after.
#include <memory>
#include <vector>

#include "platform/engine/object/Ref.h"
#include "platform/engine/world/System.h"
#include "platform/physics/NavMesh.h"

class dtCrowd;

namespace engine {

class NavMeshAgent;
class World;

// False in builds without the navigation library (the browser's): levels that need it are left out.
bool NavigationAvailable();

class NavigationSystem final : public System {
 public:
  static constexpr int MAX_AGENTS = 256;

  NavigationSystem();
  ~NavigationSystem() override;
  static NavigationSystem* Of(World* world);  // added when missing

  // Bakes from every enabled static (body-less, solid) 3D collider of the world: boxes and
  // meshes are walkable unless their object carries a NavMeshObstacle; spheres and capsules
  // are obstacles. Agents are moved onto the new mesh. A non-zero scene handle takes only that
  // scene's colliders (a level baking while the previous one is still unloading).
  bool BakeFromWorld(World& world, const NavMeshBuildSettings& settings = {}, uint32_t sceneHandle = 0);
  // Bakes from explicit geometry.
  bool Bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {});
  const NavMesh& navMesh() const { return mesh; }

  // One crowd step by hand (tests, benchmarks); also what OnAfterUpdate does.
  void Tick(float dt);

  void Add(NavMeshAgent* a);
  void Remove(NavMeshAgent* a);
  dtCrowd* crowd() const { return crowdPtr; }

  void OnAfterUpdate(World& world) override;

 private:
  friend class NavMeshAgent;
  bool PlaceAgent(NavMeshAgent* a, Vector3 position);
  void ResetCrowd();

  NavMesh mesh;
  dtCrowd* crowdPtr = nullptr;
  std::vector<Ref<NavMeshAgent>> agents;
  bool warnedNoMesh = false;
};

}  // namespace engine
