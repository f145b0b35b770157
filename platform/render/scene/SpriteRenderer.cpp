/*
 * Turns a sprite into one world-space quad: size() converts pixels to units, and Collect places
 * the corners around the pivot, transforms them and passes them on with texture, blend mode and
 * depth.
 */
#include "platform/render/scene/SpriteRenderer.h"

#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/DrawCollector.h"

namespace engine {

Vector2 SpriteRenderer::size() const {
  if (!sprite || sprite->pixelsPerUnit <= 0) return {};
  return sprite->Size() / sprite->pixelsPerUnit;
}

void SpriteRenderer::Collect(const Camera&, DrawCollector& out) {
  if (!sprite || color.a <= 0) return;
  Vector2 s = size();
  float x0 = -sprite->pivot.x * s.x, y0 = -sprite->pivot.y * s.y;
  float x1 = x0 + s.x, y1 = y0 + s.y;
  // Swapping positions while the UVs stay put mirrors the picture inside the same rectangle, even
  // with an off-centre pivot.
  if (flipX) std::swap(x0, x1);
  if (flipY) std::swap(y0, y1);
  Rect uv = sprite->UvRect();
  Matrix4x4 m = transform->localToWorldMatrix();
  Color32 c = Color32::From(color);
  BatchVertex q[4] = {
      {m.MultiplyPoint3x4({x0, y0, 0}), {uv.x, uv.y}, c},
      {m.MultiplyPoint3x4({x1, y0, 0}), {uv.x + uv.width, uv.y}, c},
      {m.MultiplyPoint3x4({x1, y1, 0}), {uv.x + uv.width, uv.y + uv.height}, c},
      {m.MultiplyPoint3x4({x0, y1, 0}), {uv.x, uv.y + uv.height}, c},
  };
  MaterialPtr mat = sharedMaterial();
  // Only ADDITIVE is taken from the material; any other mode, or no material, draws as ALPHA.
  BlendMode blend = mat && mat->blend == BlendMode::ADDITIVE ? BlendMode::ADDITIVE : BlendMode::ALPHA;
  out.AddQuad(sprite->texture.get(), blend, q, sortingOrder, out.DepthOf(transform->position()));
}

}  // namespace engine
