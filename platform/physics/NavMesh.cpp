/*
 * Bakes triangle geometry into a single-tile Detour mesh and answers nearest-point and path
 * queries on it. Build first drops the old mesh, then runs the Recast stages in sequence, each
 * reading what the one before produced, and hands the polygons to Detour. Walkable polygons get a
 * flag that the shared query filter requires, so bake and queries must agree on it. Until a Build
 * succeeds there is no query object, and the lookups return false.
 */
#include "platform/physics/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/engine/log/Log.h"

namespace engine {

namespace {

constexpr unsigned short WALKABLE_FLAG = 1;
// Sizes the stack buffers in CalculatePath, for the polygons of a path as well as for its corners.
constexpr int MAX_PATH_POLYS = 512;

// Owns the Recast intermediates of one build.
struct RecastScratch {
  // Allocated as members and freed in the destructor, so every early return in Build releases all
  // five.
  rcHeightfield* hf = rcAllocHeightfield();
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcContourSet* cset = rcAllocContourSet();
  rcPolyMesh* pmesh = rcAllocPolyMesh();
  rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
  ~RecastScratch() {
    rcFreeHeightField(hf);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

// Returns false so that a stage can log and leave Build in one statement.
bool Fail(const char* what) {
  Log::Warning(std::string("[NavMesh] bake failed: ") + what);
  return false;
}

}  // namespace

// A polygon passes when it has a flag in the include mask and none in the exclude mask. Polygons
// left at flag 0 are therefore invisible to queries.
NavMesh::NavMesh() : queryFilter(std::make_unique<dtQueryFilter>()) {
  queryFilter->setIncludeFlags(WALKABLE_FLAG);
  queryFilter->setExcludeFlags(0);
}

// Defined in this file because the unique_ptr needs the complete dtQueryFilter to delete it.
NavMesh::~NavMesh() { Release(); }

// The query goes first since it points into the mesh. Both Detour free functions accept null, so
// this also works on an unbuilt or half-built object.
void NavMesh::Release() {
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
  query = nullptr;
  mesh = nullptr;
  polygons = 0;
}

bool NavMesh::IsBuilt() const { return mesh != nullptr; }
int NavMesh::PolygonCount() const { return polygons; }

// The old mesh is gone even if this bake fails, while the new settings are kept either way.
bool NavMesh::Build(const NavMeshGeometry& g, const NavMeshBuildSettings& s) {
  Release();
  buildSettings = s;
  int nv = static_cast<int>(g.vertices.size());
  int nt = static_cast<int>(g.triangles.size() / 3);
  if (nv == 0 || nt == 0) return Fail("no geometry");
  std::vector<float> verts(static_cast<std::size_t>(nv) * 3);
  for (int i = 0; i < nv; ++i) {
    verts[i * 3] = g.vertices[i].x;
    verts[i * 3 + 1] = g.vertices[i].y;
    verts[i * 3 + 2] = g.vertices[i].z;
  }
  // Rounding down to whole triangles drops one or two trailing indices. An index beyond the int
  // range turns negative here and is refused by the check below, before Recast uses it to read
  // vertices.
  std::vector<int> tris(g.triangles.begin(), g.triangles.begin() + nt * 3);
  for (int t : tris)
    if (t < 0 || t >= nv) return Fail("a triangle names a missing vertex");

  rcConfig cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  // World units become cells. With cellSize 0.25 and cellHeight 0, ch is 0.125; the default agent
  // then needs 2.0 / 0.125 = 16 cells of headroom, climbs floor(3.2) = 3 and keeps 0.5 / 0.25 = 2
  // cells from walls. Height and radius round up and climb rounds down, so rounding never grants
  // the agent more than it can do.
  cfg.cs = s.cellSize > 0.0f ? s.cellSize : std::max(s.agentRadius / 3.0f, 0.05f);
  cfg.ch = s.cellHeight > 0.0f ? s.cellHeight : cfg.cs * 0.5f;
  cfg.walkableSlopeAngle = s.agentSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // An area in square units is divided by the area of one cell: 2.0 / 0.0625 = 32 cells at cell
  // size 0.25. The merge limit below is a plain 400 cells at any cell size.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(20.0f * 20.0f);
  // Detour stores at most six vertices per polygon and refuses a larger value.
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  RecastScratch r;
  if (!rcCreateHeightfield(&ctx, *r.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return Fail("heightfield");
  std::vector<unsigned char> areas(nt, 0);
  // Marks triangles by the upward part of their normal, so winding matters: a floor wound to face
  // down stays unwalkable. Obstacles are cleared afterwards because this call would mark their
  // flat tops as walkable.
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, areas.data());
  // Triangles beyond the end of the obstacle list keep the result of the slope test.
  for (int i = 0; i < nt && i < static_cast<int>(g.obstacle.size()); ++i)
    if (g.obstacle[i]) areas[i] = RC_NULL_AREA;
  if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *r.hf, cfg.walkableClimb))
    return Fail("rasterise");
  // The filters edit the areas of the raw spans, so they must run before the compact heightfield,
  // which takes over only walkable spans.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.hf);
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.hf, *r.chf))
    return Fail("compact heightfield");
  // Shrinks the floor by the agent's radius before regions are formed. Paths can then treat the
  // agent as a point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf)) return Fail("erode");
  if (!rcBuildDistanceField(&ctx, *r.chf)) return Fail("distance field");
  if (!rcBuildRegions(&ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail("regions");
  if (!rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset)) return Fail("contours");
  if (!rcBuildPolyMesh(&ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh)) return Fail("polygons");
  if (!rcBuildPolyMeshDetail(&ctx, *r.pmesh, *r.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *r.dmesh))
    return Fail("detail mesh");
  if (r.pmesh->npolys == 0) return Fail("nothing walkable");
  // Recast leaves the flags at 0, and without this step the filter would reject the whole mesh.
  for (int i = 0; i < r.pmesh->npolys; ++i)
    if (r.pmesh->areas[i] == RC_WALKABLE_AREA) r.pmesh->flags[i] = WALKABLE_FLAG;

  dtNavMeshCreateParams p;
  std::memset(&p, 0, sizeof(p));
  p.verts = r.pmesh->verts;
  p.vertCount = r.pmesh->nverts;
  p.polys = r.pmesh->polys;
  p.polyAreas = r.pmesh->areas;
  p.polyFlags = r.pmesh->flags;
  p.polyCount = r.pmesh->npolys;
  p.nvp = r.pmesh->nvp;
  p.detailMeshes = r.dmesh->meshes;
  p.detailVerts = r.dmesh->verts;
  p.detailVertsCount = r.dmesh->nverts;
  p.detailTris = r.dmesh->tris;
  p.detailTriCount = r.dmesh->ntris;
  // Detour takes the agent's size in world units, unlike the cell counts in cfg.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentClimb;
  rcVcopy(p.bmin, r.pmesh->bmin);
  rcVcopy(p.bmax, r.pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&p, &data, &dataSize)) return Fail("detour data (too many vertices?)");
  mesh = dtAllocNavMesh();
  // With DT_TILE_FREE_DATA the mesh owns the data block once init succeeds; on failure it is still
  // ours to free.
  if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    Release();
    return Fail("detour init");
  }
  query = dtAllocNavMeshQuery();
  if (dtStatusFailed(query->init(mesh, 2048))) {
    Release();
    return Fail("query init");
  }
  polygons = r.pmesh->npolys;
  return true;
}

// Searches a box reaching maxDistance along each axis. Its corner lies sqrt(3) times as far away,
// hence the factor in the last check: for 2.0 a point up to about 3.46 away can pass.
bool NavMesh::SamplePosition(Vector3 position, float maxDistance, Vector3& result) const {
  if (!query) return false;
  float center[3] = {position.x, position.y, position.z};
  float ext[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour reports success with a zero reference when the box holds no polygon, so both are
  // tested.
  if (dtStatusFailed(query->findNearestPoly(center, ext, queryFilter.get(), &ref, nearest)) || !ref) return false;
  result = {nearest[0], nearest[1], nearest[2]};
  return Vector3::Distance(result, position) <= maxDistance * 1.7321f;
}

// Both ends are first snapped to the mesh, within 2 units sideways and 4 up or down, so the
// corners start and end at the snapped points. The polygon path is then pulled tight into corners.
bool NavMesh::CalculatePath(Vector3 start, Vector3 end, std::vector<Vector3>& corners) const {
  corners.clear();
  if (!query) return false;
  float ext[3] = {2.0f, 4.0f, 2.0f};
  float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z};
  dtPolyRef sRef = 0, eRef = 0;
  float sp[3], ep[3];
  query->findNearestPoly(s, ext, queryFilter.get(), &sRef, sp);
  query->findNearestPoly(e, ext, queryFilter.get(), &eRef, ep);
  if (!sRef || !eRef) return false;
  dtPolyRef polys[MAX_PATH_POLYS];
  int npolys = 0;
  if (dtStatusFailed(query->findPath(sRef, eRef, sp, ep, queryFilter.get(), polys, &npolys, MAX_PATH_POLYS)) ||
      npolys == 0)
    return false;
  // A partial path ends on the polygon nearest the goal: the goal is unreachable.
  if (polys[npolys - 1] != eRef) return false;
  float straight[MAX_PATH_POLYS * 3];
  int n = 0;
  query->findStraightPath(sp, ep, polys, npolys, straight, nullptr, nullptr, &n, MAX_PATH_POLYS);
  for (int i = 0; i < n; ++i) corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  return !corners.empty();
}

}  // namespace engine
