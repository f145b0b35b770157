/*
 * Keeps RGBA8 pixels in one packed array, bottom row first, and frees the GL copy with the object.
 * The writes here change only that array, so Apply must follow before an uploaded texture shows
 * them.
 */
#include "platform/render/Texture.h"

#include "platform/render/gl/Gl.h"

#include <algorithm>
#include <cstring>

#include "platform/render/gl/GlContext.h"

namespace engine {

// Sizes below 1 become 1, so the array is never empty and GetPixel's clamp has a valid range.
Texture::Texture(int w, int h, Color32 fill) : width(std::max(1, w)), height(std::max(1, h)) {
  pixels.resize(static_cast<size_t>(width) * height * 4);
  Fill(fill);
}

Texture::~Texture() {
  // A handle means something only in the context that made it; in a later context the same number
  // could name another texture.
  if (gpuHandle && gpuGeneration == GlContext::CurrentGeneration()) glDeleteTextures(1, &gpuHandle);
}

std::shared_ptr<Texture> Texture::Create(int w, int h, Color32 fill) { return std::make_shared<Texture>(w, h, fill); }

std::shared_ptr<Texture> Texture::FromTopDownRgba(int w, int h, const uint8_t* rows, int stride) {
  auto t = Create(w, h);
  for (int y = 0; y < t->height; ++y) {
    // With height 4, source row 0 lands in row 3.
    std::memcpy(t->pixels.data() + static_cast<size_t>(t->height - 1 - y) * t->width * 4,
                rows + static_cast<size_t>(y) * stride, static_cast<size_t>(t->width) * 4);
  }
  return t;
}

Color32 Texture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Texture::Fill(Color32 c) {
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = c.r;
    pixels[i + 1] = c.g;
    pixels[i + 2] = c.b;
    pixels[i + 3] = c.a;
  }
}

}  // namespace engine
