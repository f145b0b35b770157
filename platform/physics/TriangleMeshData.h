#pragma once
// An immutable copy of a mesh's geometry for one collider: Bullet reads its arrays directly and
// ray hits read its texture coordinates, so it must not change while a shape uses it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/math/Vector3.h"

namespace engine {

struct TriangleMeshData {
  std::vector<Vector3> vertices;
  std::vector<std::uint32_t> triangles;  // three indices per triangle
  std::vector<Vector2> uv;               // empty, or one per vertex

  int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
  // Drops triangles that name a missing vertex; returns how many were dropped.
  int DropBadTriangles();
};

}  // namespace engine
