#pragma once
// The flat road along sampled path points: two vertices per point, half the road's width to each
// side, and texture v running 0 at both ends to 1 in the middle. Engine-free: plain arrays.
#include <cstdint>
#include <vector>

#include "platform/engine/math/Vector3.h"

struct RoadMeshData {
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector2> uv;
  std::vector<uint32_t> triangles;
};

// A single point gets v = 0 (there is no middle to run to).
void BuildRoadMesh(const std::vector<engine::Vector2>& points, bool isClosed, float roadWidth, RoadMeshData& out);
