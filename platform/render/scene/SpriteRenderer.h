// A sprite drawn in the world at its pixels-per-unit size, around its pivot.
#pragma once

#include "platform/engine/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/render/scene/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  SpritePtr sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  void Collect(const Camera& camera, DrawCollector& out) override;
  // World-space size of the sprite before the transform's scale.
  Vector2 size() const;
};

}  // namespace engine
