/*
 * Collects world-space triangles for a bake, with one obstacle flag per triangle. Both methods
 * append vertices, shift the new indices by the earlier vertex count, and keep the flag list as
 * long as the triangle list.
 */
#include "platform/physics/NavMesh.h"

namespace engine {

void NavMeshGeometry::AddBox(Vector3 center, Vector3 size, bool isObstacle, Quaternion rotation) {
  auto base = static_cast<std::uint32_t>(vertices.size());
  Vector3 h = size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the sides: 1 for x, 2 for y, 4 for z. Corner 5 is (+x, -y, +z).
    Vector3 c(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    vertices.push_back(center + rotation * c);
  }
  // Faces wound so their normals point out (left-handed, clockwise seen from outside).
  static const std::uint32_t faces[36] = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                          2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
  for (std::uint32_t f : faces) triangles.push_back(base + f);
  // Pads flags for triangles that were added without any, so the box's twelve land on its own
  // triangles.
  obstacle.resize(triangles.size() / 3 - 12, false);
  obstacle.insert(obstacle.end(), 12, isObstacle);
}

void NavMeshGeometry::AddTriangles(const std::vector<Vector3>& worldVertices, const std::vector<std::uint32_t>& tris,
                                   bool isObstacle) {
  auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), worldVertices.begin(), worldVertices.end());
  std::size_t before = triangles.size() / 3;
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    // Indices are local to worldVertices. A triangle with a bad index is skipped whole, and since
    // the flags are sized from the final count, they stay aligned.
    if (tris[i] >= worldVertices.size() || tris[i + 1] >= worldVertices.size() || tris[i + 2] >= worldVertices.size())
      continue;
    triangles.insert(triangles.end(), {base + tris[i], base + tris[i + 1], base + tris[i + 2]});
  }
  obstacle.resize(before, false);
  obstacle.resize(triangles.size() / 3, isObstacle);
}

}  // namespace engine
