/*
 * Pairs a texture with a pixel rectangle and converts that rectangle to texture coordinates.
 */
#include "platform/render/Sprite.h"

namespace engine {

// Divides by the texture size: rect {32, 0, 32, 64} in a 128×64 texture gives {0.25, 0, 0.25, 1}.
// With no texture it returns the whole unit square.
Rect Sprite::UvRect() const {
  if (!texture) return {0, 0, 1, 1};
  float w = static_cast<float>(texture->Width());
  float h = static_cast<float>(texture->Height());
  return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, float pixelsPerUnit, Vector4 border) {
  Rect r;
  // Measured before the move below empties `texture`.
  if (texture) r = Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
  return Create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit, border);
}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
  auto s = std::make_shared<Sprite>();
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit;
  s->border = border;
  if (s->texture) s->name = s->texture->name;
  return s;
}

}  // namespace engine
