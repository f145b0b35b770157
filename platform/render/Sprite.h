// A rectangle of a texture with a pivot, a pixels-per-unit scale and an optional nine-slice border.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/math/Geometry.h"
#include "platform/engine/math/Vector4.h"
#include "platform/render/Texture.h"

namespace engine {

struct Sprite {
  TexturePtr texture;
  Rect rect;                  // pixels inside the texture
  Vector2 pivot{0.5f, 0.5f};  // normalised inside rect
  float pixelsPerUnit = 100.0f;
  Vector4 border;  // left, bottom, right, top in pixels; all zero = not sliced
  std::string name;

  Vector2 Size() const { return {rect.width, rect.height}; }
  bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
  // Texture coordinates of rect.
  Rect UvRect() const;

  // The whole texture as one sprite.
  static std::shared_ptr<Sprite> Create(TexturePtr texture, float pixelsPerUnit = 100.0f, Vector4 border = {});
  static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect rect, Vector2 pivot, float pixelsPerUnit = 100.0f,
                                        Vector4 border = {});
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
