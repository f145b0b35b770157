#pragma once
// The engine's one run-time mesh: positions, 32-bit triangle indices, texture coordinates,
// normals and optional vertex colours. Renderers and colliders read it; every change bumps
// `version()` so a renderer re-uploads and a mesh collider rebuilds only when needed.
#include <cstdint>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Geometry.h"

namespace engine {

class Mesh {
 public:
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& triangles() const { return triangles_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Color>& colors() const { return colors_; }
  const Bounds& bounds() const { return bounds_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  void SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    Touch();
  }
  void SetTriangles(std::vector<uint32_t> t) {
    triangles_ = std::move(t);
    Touch();
  }
  void SetUVs(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Touch();
  }
  void SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    Touch();
  }
  void SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    Touch();
  }
  // Editing in place: call MarkChanged() when done.
  std::vector<Vector3>& EditVertices() { return vertices_; }
  std::vector<uint32_t>& EditTriangles() { return triangles_; }
  std::vector<Vector2>& EditUVs() { return uv_; }
  std::vector<Vector3>& EditNormals() { return normals_; }
  void MarkChanged() { Touch(); }

  void Clear();
  // Smooth normals: area-weighted sum of the face normals around each vertex.
  void RecalculateNormals();
  void RecalculateBounds();

  // Frequently rebuilt meshes are streamed rather than kept in static GPU buffers.
  void MarkDynamic() { dynamic_ = true; }
  bool isDynamic() const { return dynamic_; }
  uint64_t version() const { return version_; }

 private:
  void Touch() { ++version_; }

  std::vector<Vector3> vertices_;
  std::vector<uint32_t> triangles_;
  std::vector<Vector2> uv_;
  std::vector<Vector3> normals_;
  std::vector<Color> colors_;
  Bounds bounds_;
  bool dynamic_ = false;
  uint64_t version_ = 0;
};

}  // namespace engine
