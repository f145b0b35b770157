/*
 * Holds the geometry and colour helpers that drawable elements use when they fill a UiMesh.
 */
#include "platform/render/ui/Graphic.h"

#include "platform/engine/object/GameObject.h"
#include "platform/render/ui/RectTransform.h"

namespace engine {

void UiMesh::AddQuad(const Matrix4x4& m, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                     Color32 c) {
  // Indices count from the vertices already present, so quads can be appended: with 4 vertices
  // stored, the new triangles are 4, 5, 6 and 4, 6, 7.
  uint32_t base = static_cast<uint32_t>(vertices.size());
  vertices.push_back({m.MultiplyPoint3x4({x0, y0, 0}), {u0, v0}, c});
  vertices.push_back({m.MultiplyPoint3x4({x1, y0, 0}), {u1, v0}, c});
  vertices.push_back({m.MultiplyPoint3x4({x1, y1, 0}), {u1, v1}, c});
  vertices.push_back({m.MultiplyPoint3x4({x0, y1, 0}), {u0, v1}, c});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

// The result is computed afresh and color is left untouched, so tints and fades do not pile up
// over frames.
Color32 Graphic::VertexColor(float alpha) const {
  Color c = color * tint;
  c.a *= alpha;
  return Color32::From(c);
}

}  // namespace engine
