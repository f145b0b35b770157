#include "platform/render/scene/DrawCollector.h"

#include <algorithm>

namespace engine {

void DrawCollector::Reset(Vector3 position, Vector3 forward) {
  cameraPosition = position;
  cameraForward = forward;
  meshes.clear();
  geometry.clear();
  vertices.clear();
  indices.clear();
}

void DrawCollector::AddMesh(std::shared_ptr<const Mesh> mesh, const Matrix4x4& model, const MeshDrawParams& params,
                            int sortingOrder, float depth) {
  meshes.push_back({std::move(mesh), model, params, sortingOrder, depth});
  if (params.blend != BlendMode::OPAQUE) {
    geometry.push_back({nullptr, params.blend, 0, 0, 0, 0, sortingOrder, depth, static_cast<int>(meshes.size() - 1),
                        static_cast<uint32_t>(geometry.size())});
  }
}

void DrawCollector::AddGeometry(Texture* texture, BlendMode blend, const BatchVertex* v, size_t vc,
                                const uint32_t* idx, size_t ic, int sortingOrder, float depth) {
  GeometryItem item{texture, blend, static_cast<uint32_t>(vertices.size()), static_cast<uint32_t>(vc),
                    static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(ic), sortingOrder, depth, -1,
                    static_cast<uint32_t>(geometry.size())};
  vertices.insert(vertices.end(), v, v + vc);
  indices.insert(indices.end(), idx, idx + ic);
  geometry.push_back(item);
}

void DrawCollector::AddQuad(Texture* texture, BlendMode blend, const BatchVertex quad[4], int sortingOrder, float depth) {
  static const uint32_t QUAD[6] = {0, 1, 2, 0, 2, 3};
  AddGeometry(texture, blend, quad, 4, QUAD, 6, sortingOrder, depth);
}

void DrawCollector::Submit(GlRenderer& r) {
  for (const MeshItem& m : meshes)
    if (m.params.blend == BlendMode::OPAQUE) r.DrawMesh(m.mesh, m.model, m.params, true);
  order.resize(geometry.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorting order first; then far to near; at equal depth same-texture items group into batches.
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const GeometryItem& x = geometry[a];
    const GeometryItem& y = geometry[b];
    if (x.order != y.order) return x.order < y.order;
    if (x.depth != y.depth) return x.depth > y.depth;
    if (x.texture != y.texture) return x.texture < y.texture;
    return x.sequence < y.sequence;
  });
  for (uint32_t i : order) {
    const GeometryItem& g = geometry[i];
    if (g.mesh >= 0) {
      const MeshItem& m = meshes[static_cast<size_t>(g.mesh)];
      r.DrawMesh(m.mesh, m.model, m.params, true);
      continue;
    }
    r.AddQuads(g.texture, g.blend, true, &vertices[g.firstVertex], g.vertexCount, &indices[g.firstIndex], g.indexCount);
  }
  r.Flush();
}

}  // namespace engine
