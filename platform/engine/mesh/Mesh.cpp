/*
 * Rebuilds a mesh's normals and bounds from its vertices and triangles, which the setters never do
 * themselves.
 */
#include "platform/engine/mesh/Mesh.h"

namespace engine {

void Mesh::Clear() {
  vertices_.clear();
  triangles_.clear();
  uv_.clear();
  normals_.clear();
  colors_.clear();
  bounds_ = Bounds();
  Touch();
}

void Mesh::RecalculateNormals() {
  normals_.assign(vertices_.size(), Vector3());
  const size_t n = vertices_.size();
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    // Skips a triangle that points past the vertices; the loop bound drops leftover indices, so 7
    // indices give 2 triangles.
    if (a >= n || b >= n || c >= n) continue;
    // Clockwise winding faces the viewer in a left-handed world.
    Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    // The cross product is twice the triangle's area long, so adding it unnormalized makes larger
    // faces count more.
    normals_[a] += face;
    normals_[b] += face;
    normals_[c] += face;
  }
  for (Vector3& v : normals_) v = v.normalized();
  Touch();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  Vector3 mn = vertices_[0], mx = vertices_[0];
  for (const Vector3& v : vertices_) {
    mn = Vector3::Min(mn, v);
    mx = Vector3::Max(mx, v);
  }
  bounds_.SetMinMax(mn, mx);
}

}  // namespace engine
