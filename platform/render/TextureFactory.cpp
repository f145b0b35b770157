/*
 * Paints simple shapes into new textures by evaluating a colour at each pixel centre. The rounded
 * shapes share one signed distance function, whose value near the edge becomes alpha, and that
 * gives the smooth rims.
 */
#include "platform/render/TextureFactory.h"

#include <algorithm>
#include <cmath>

namespace engine::TextureFactory {

namespace {

// Signed distance (pixels) from a pixel centre to a rounded rectangle's edge, negative inside.
float RoundedDistance(float px, float py, float w, float h, float r) {
  // A radius above half the shorter side would make the straight parts negative, so it is capped
  // there; Circle and Ring use exactly that limit.
  r = std::min(r, std::min(w, h) * 0.5f);
  float qx = std::fabs(px - w * 0.5f) - (w * 0.5f - r);
  float qy = std::fabs(py - h * 0.5f) - (h * 0.5f - r);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  // The first term measures outside the corner centres, the second inside. For 10×10 with r 2, the
  // centre gives -3 - 2 = -5 and pixel (0.5, 0.5) gives 2.12 - 2 = 0.12.
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

Color32 WithCoverage(Color c, float coverage) {
  c.a *= std::clamp(coverage, 0.0f, 1.0f);
  return Color32::From(c);
}

template <typename Shade>
TexturePtr Paint(int width, int height, Shade shade) {
  auto t = Texture::Create(width, height);
  for (int y = 0; y < t->Height(); ++y)
    for (int x = 0; x < t->Width(); ++x) t->SetPixel(x, y, shade(x + 0.5f, y + 0.5f));
  return t;
}

}  // namespace

TexturePtr Solid(int width, int height, Color color) {
  auto t = Texture::Create(width, height, Color32::From(color));
  t->name = "solid";
  return t;
}

TexturePtr Gradient(int width, int height, Color from, Color to, bool vertical) {
  auto t = Paint(width, height, [&](float x, float y) {
    // Sampling at centres means the end colours are only approached: height 4 gives 0.125 to
    // 0.875.
    float f = vertical ? y / std::max(1, height) : x / std::max(1, width);
    return Color32::From(Color::Lerp(from, to, f));
  });
  t->name = "gradient";
  return t;
}

TexturePtr RoundedRect(int width, int height, float radius, Color fill) {
  auto t = Paint(width, height, [&](float x, float y) {
    // Alpha ramps over one pixel: distance -0.5 is full, 0 is half, 0.5 is empty.
    return WithCoverage(fill, 0.5f - RoundedDistance(x, y, float(width), float(height), radius));
  });
  t->name = "rounded";
  return t;
}

TexturePtr Outline(int width, int height, float radius, float thickness, Color color) {
  auto t = Paint(width, height, [&](float x, float y) {
    float d = RoundedDistance(x, y, float(width), float(height), radius);
    float outer = 0.5f - d;
    // Fades again at depth `thickness`: for 3, distance -3 gives 0.5 and -3.5 gives 0.
    float inner = 0.5f + d + thickness;
    return WithCoverage(color, std::min(outer, inner));
  });
  t->name = "outline";
  return t;
}

TexturePtr Circle(int diameter, Color fill) {
  auto t = RoundedRect(diameter, diameter, diameter * 0.5f, fill);
  t->name = "circle";
  return t;
}

TexturePtr Ring(int diameter, float thickness, Color color) {
  auto t = Outline(diameter, diameter, diameter * 0.5f, thickness, color);
  t->name = "ring";
  return t;
}

SpritePtr RoundedSprite(float radius, Color fill, float outline, Color outlineColor) {
  // Radius 14 gives size 32 and border 15, leaving a 2 pixel middle to stretch.
  int size = static_cast<int>(std::ceil(radius)) * 2 + 4;
  auto t = Paint(size, size, [&](float x, float y) {
    float d = RoundedDistance(x, y, float(size), float(size), radius);
    Color c = fill;
    if (outline > 0) {
      float rim = std::clamp(d + outline + 0.5f, 0.0f, 1.0f);  // 1 on the rim, 0 inside it
      c = Color::Lerp(fill, outlineColor, rim);
    }
    return WithCoverage(c, 0.5f - d);
  });
  t->name = "rounded";
  float b = std::ceil(radius) + 1;
  return Sprite::Create(t, 100.0f, Vector4(b, b, b, b));
}

SpritePtr WhiteSprite() {
  // Built once and shared by all callers, so a change to it shows everywhere.
  static SpritePtr white = [] {
    auto t = Solid(4, 4, Color::white());
    t->name = "white";
    return Sprite::Create(t);
  }();
  return white;
}

}  // namespace engine::TextureFactory
