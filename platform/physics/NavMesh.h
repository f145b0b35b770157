#pragma once
// A navigation mesh baked with Recast from triangle geometry, queried with Detour.
//
// Input triangles are either walkable (floors, ramps below the slope limit) or obstacles
// (rasterised as solid but never walkable, so they cut holes into the floor around them).
// The agent's radius is kept clear of every wall and obstacle.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/math/Quaternion.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;
  float agentSlope = 45.0f;    // degrees
  float cellSize = 0.0f;       // 0: a third of the radius
  float cellHeight = 0.0f;     // 0: half the cell size
  float minRegionArea = 2.0f;  // square world units; smaller islands are dropped
};

struct NavMeshGeometry {
  std::vector<Vector3> vertices;
  std::vector<std::uint32_t> triangles;
  std::vector<bool> obstacle;  // per triangle; empty means all walkable

  // Appends a box (eight corners) as world triangles.
  void AddBox(Vector3 center, Vector3 size, bool isObstacle, Quaternion rotation = Quaternion::identity());
  void AddTriangles(const std::vector<Vector3>& worldVertices, const std::vector<std::uint32_t>& tris, bool isObstacle);
};

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Replaces the mesh; false (logged) when nothing walkable came out.
  bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {});
  bool IsBuilt() const;
  int PolygonCount() const;

  // Nearest point on the mesh within `maxDistance` (horizontal and vertical).
  bool SamplePosition(Vector3 position, float maxDistance, Vector3& result) const;
  // Corner points of the shortest path, start and end included; false when unreachable.
  bool CalculatePath(Vector3 start, Vector3 end, std::vector<Vector3>& corners) const;

  const NavMeshBuildSettings& settings() const { return buildSettings; }
  dtNavMesh* detourMesh() const { return mesh; }
  dtNavMeshQuery* detourQuery() const { return query; }
  const dtQueryFilter& filter() const { return *queryFilter; }

 private:
  void Release();
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  std::unique_ptr<dtQueryFilter> queryFilter;
  NavMeshBuildSettings buildSettings;
  int polygons = 0;
};

}  // namespace engine
