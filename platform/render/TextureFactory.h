// Generated pictures for flat, rounded, casual-game shapes (anti-aliased edges).
#pragma once

#include "platform/engine/math/Color.h"
#include "platform/render/Sprite.h"

namespace engine::TextureFactory {

TexturePtr Solid(int width, int height, Color color);
// From `from` at the bottom (or left) to `to` at the top (or right).
TexturePtr Gradient(int width, int height, Color from, Color to, bool vertical = true);
TexturePtr RoundedRect(int width, int height, float radius, Color fill);
// Only the rim of a rounded rectangle, `thickness` pixels wide.
TexturePtr Outline(int width, int height, float radius, float thickness, Color color);
TexturePtr Circle(int diameter, Color fill);
TexturePtr Ring(int diameter, float thickness, Color color);

// Nine-sliced sprite of a rounded rectangle: it stretches to any size keeping its corners.
SpritePtr RoundedSprite(float radius, Color fill, float outline = 0, Color outlineColor = Color::clear());
// A 4×4 white sprite: the default picture of an image with no sprite.
SpritePtr WhiteSprite();

}  // namespace engine::TextureFactory
