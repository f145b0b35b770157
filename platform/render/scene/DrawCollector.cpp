/*
 * Gathers what one camera draws and hands it to the renderer in an order that suits blending.
 * Reset comes first, since it sets the position and direction DepthOf measures with and empties
 * the lists; the Add methods then fill them, and Submit sorts and draws. Blended meshes stay in
 * the mesh list but also get an entry in the geometry list, so they sort together with sprites and
 * strips. Submit leaves the lists filled until the next Reset.
 */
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
    // Must follow the push above, as it records the index of the mesh just added. An index stays
    // valid when the vector grows, where a pointer would not.
    geometry.push_back({nullptr, params.blend, 0, 0, 0, 0, sortingOrder, depth, static_cast<int>(meshes.size() - 1),
                        static_cast<uint32_t>(geometry.size())});
  }
}

void DrawCollector::AddGeometry(Texture* texture, BlendMode blend, const BatchVertex* v, size_t vc, const uint32_t* idx,
                                size_t ic, int sortingOrder, float depth) {
  // Offsets are taken before the arrays grow: after one quad, the next item starts at vertex 4 and
  // index 6. The indices are stored unshifted, because Submit passes a pointer to the item's own
  // first vertex. The texture is a bare pointer and must live until Submit.
  GeometryItem item{texture,
                    blend,
                    static_cast<uint32_t>(vertices.size()),
                    static_cast<uint32_t>(vc),
                    static_cast<uint32_t>(indices.size()),
                    static_cast<uint32_t>(ic),
                    sortingOrder,
                    depth,
                    -1,
                    static_cast<uint32_t>(geometry.size())};
  vertices.insert(vertices.end(), v, v + vc);
  indices.insert(indices.end(), idx, idx + ic);
  geometry.push_back(item);
}

void DrawCollector::AddQuad(Texture* texture, BlendMode blend, const BatchVertex quad[4], int sortingOrder,
                            float depth) {
  static const uint32_t QUAD[6] = {0, 1, 2, 0, 2, 3};
  AddGeometry(texture, blend, quad, 4, QUAD, 6, sortingOrder, depth);
}

namespace {
bool SameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
// Decides which meshes may share an instanced draw. A new parameter that affects drawing must be
// compared here too, or later copies would take the first one's value.
bool SameParams(const MeshDrawParams& a, const MeshDrawParams& b) {
  return SameColor(a.color, b.color) && SameColor(a.mixColor, b.mixColor) && a.mainTex == b.mainTex &&
         a.maskTex == b.maskTex && a.mainTexST.x == b.mainTexST.x && a.mainTexST.y == b.mainTexST.y &&
         a.mainTexST.z == b.mainTexST.z && a.mainTexST.w == b.mainTexST.w && a.lit == b.lit && a.blend == b.blend;
}
}  // namespace

void DrawCollector::Submit(GlRenderer& r) {
  // Opaque meshes, grouped by mesh and material values into instanced draws.
  order.clear();
  for (uint32_t i = 0; i < meshes.size(); ++i)
    if (meshes[i].params.blend == BlendMode::OPAQUE) order.push_back(i);
  // Only neighbours are merged below, so sorting brings equal meshes and textures together; which
  // pointer comes first is unimportant. Other values are not sorted: red, blue, red copies make
  // three draws, red, red, blue make two. Sorting order and depth play no part for opaque meshes.
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const MeshItem& x = meshes[a];
    const MeshItem& y = meshes[b];
    if (x.mesh != y.mesh) return x.mesh < y.mesh;
    return x.params.mainTex < y.params.mainTex;
  });
  for (size_t i = 0; i < order.size();) {
    const MeshItem& first = meshes[order[i]];
    instances.clear();
    size_t j = i;
    while (j < order.size() && meshes[order[j]].mesh == first.mesh &&
           SameParams(meshes[order[j]].params, first.params)) {
      instances.push_back(meshes[order[j]].model);
      ++j;
    }
    r.DrawMeshInstanced(first.mesh, instances.data(), static_cast<int>(instances.size()), first.params, true);
    i = j;
  }
  // The scratch list is reused and now holds geometry indices instead of mesh indices.
  order.resize(geometry.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorting order first; then far to near; at equal depth same-texture items group into batches.
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const GeometryItem& x = geometry[a];
    const GeometryItem& y = geometry[b];
    // Items with (order, depth) of (0, 5), (0, 9) and (1, 20) draw as 9, 5, 20: a higher order
    // covers a lower one even from farther away.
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
