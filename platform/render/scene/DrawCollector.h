// What one camera draws this frame: opaque meshes first (copies of one mesh with equal material
// values drawn as one instanced call), then everything transparent (sprites, lines, trails,
// particles, 3D text, blended meshes) by sorting order, far to near.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/gl/GlRenderer.h"

namespace engine {

class DrawCollector {
 public:
  void Reset(Vector3 cameraPosition, Vector3 cameraForward);
  float DepthOf(Vector3 world) const { return Vector3::Dot(world - cameraPosition, cameraForward); }

  void AddMesh(std::shared_ptr<const Mesh> mesh, const Matrix4x4& model, const MeshDrawParams& params, int sortingOrder,
               float depth);
  void AddGeometry(Texture* texture, BlendMode blend, const BatchVertex* vertices, size_t vertexCount,
                   const uint32_t* indices, size_t indexCount, int sortingOrder, float depth);
  // One textured quad: corners bottom-left, bottom-right, top-right, top-left.
  void AddQuad(Texture* texture, BlendMode blend, const BatchVertex quad[4], int sortingOrder, float depth);
  void Submit(GlRenderer& renderer);
  size_t ItemCount() const { return meshes.size() + geometry.size(); }

 private:
  struct MeshItem {
    std::shared_ptr<const Mesh> mesh;
    Matrix4x4 model;
    MeshDrawParams params;
    int order;
    float depth;
  };
  struct GeometryItem {
    Texture* texture;
    BlendMode blend;
    uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    int order;
    float depth;
    int mesh;  // index of a transparent mesh, or -1
    uint32_t sequence;
  };
  Vector3 cameraPosition, cameraForward{0, 0, 1};
  std::vector<MeshItem> meshes;
  std::vector<GeometryItem> geometry;
  std::vector<BatchVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<uint32_t> order;
  std::vector<Matrix4x4> instances;
};

}  // namespace engine
