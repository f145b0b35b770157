// The browser build has no navigation library (its Debian source is not served): a bake fails
// with one log line and every query answers "no mesh"; levels that need navigation are left out.
#include "platform/engine/log/Log.h"
#include "platform/physics/NavMesh.h"

class dtQueryFilter {};

namespace engine {

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;
void NavMesh::Release() {}
bool NavMesh::IsBuilt() const { return false; }
int NavMesh::PolygonCount() const { return 0; }

bool NavMesh::Build(const NavMeshGeometry&, const NavMeshBuildSettings& s) {
  buildSettings = s;
  static bool logged = false;
  if (!logged) Log::Warning("[NavMesh] bake failed: this build has no navigation library");
  logged = true;
  return false;
}

bool NavMesh::SamplePosition(Vector3, float, Vector3&) const { return false; }
bool NavMesh::CalculatePath(Vector3, Vector3, std::vector<Vector3>& corners) const {
  corners.clear();
  return false;
}

}  // namespace engine
