/*
 * Turns an id into a round cartoon portrait, painted pixel by pixel on the CPU. The id is hashed
 * once, and the hash picks the colours and the hair length; everything else is fixed geometry
 * scaled by the picture size. Each pixel starts as background and is blended through the layers
 * from back to front, with Disc giving the coverage and Mix the blend, so the order of the layers
 * decides what hides what.
 */
#include "platform/sdk/social/GeneratedAvatar.h"

#include <cmath>
#include <cstdint>

#include "platform/render/Texture.h"

namespace Brivolt::SDK {
namespace {

using engine::Color32;

std::uint32_t Fnv1a(const std::string& text) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

Color32 Mix(Color32 a, Color32 b, float t) {
  // Adding 0.5 before the cast rounds to nearest: 200 to 100 at t = 0.25 gives 175.5, stored as
  // 175.
  auto m = [t](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>(x + (y - x) * t + 0.5f); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Coverage of a disc at a pixel centre, with a one-pixel soft edge.
float Disc(float x, float y, float cx, float cy, float r) {
  // Coverage is 1 up to r - 0.5, one half exactly at r and 0 from r + 0.5 outwards.
  const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
  return std::fmax(0.0f, std::fmin(1.0f, r - d + 0.5f));
}

}  // namespace

std::shared_ptr<engine::Texture> DrawAvatar(const std::string& id) {
  static const Color32 BACKGROUNDS[] = {{118, 219, 225, 255}, {63, 169, 245, 255}, {76, 217, 100, 255},
                                        {255, 90, 95, 255},   {255, 190, 70, 255}, {170, 120, 230, 255}};
  static const Color32 SKINS[] = {{255, 220, 185, 255}, {241, 194, 150, 255}, {200, 150, 110, 255},
                                  {141, 94, 60, 255}};
  static const Color32 HAIRS[] = {{43, 45, 66, 255}, {139, 90, 43, 255}, {230, 190, 80, 255}, {200, 80, 40, 255},
                                  {120, 120, 130, 255}};
  const std::uint32_t h = Fnv1a(id);
  const Color32 background = BACKGROUNDS[h % 6];
  // The shifts draw on other bits of the hash, so two ids with the same background can still
  // differ in skin and hair. Changing a table's size or order changes the faces of existing ids.
  const Color32 skin = SKINS[(h >> 4) % 4];
  const Color32 hair = HAIRS[(h >> 8) % 5];
  const bool longHair = (h >> 12) & 1;
  const Color32 ink{43, 45, 66, 255};
  const int n = AVATAR_SIZE;
  auto texture = engine::Texture::Create(n, n, {0, 0, 0, 0});
  const float c = n / 2.0f;
  for (int py = 0; py < n; ++py) {
    for (int px = 0; px < n; ++px) {
      // Texture rows run bottom-up: flip so "up" reads as the top of the face.
      const float x = px + 0.5f, y = (n - 1 - py) + 0.5f;
      const float outer = Disc(x, y, c, c, c - 1.0f);
      // Corner pixels are skipped and keep the transparent fill given to Create.
      if (outer <= 0.0f) continue;
      Color32 p = background;
      const float headR = n * 0.30f, headY = c + n * 0.04f;
      // Hair behind the head: a cap above it, and for some a fall to the shoulders.
      float hairCover = Disc(x, y, c, headY - n * 0.03f, headR + n * 0.05f) * (y < headY ? 1.0f : 0.0f);
      if (longHair) hairCover = std::fmax(hairCover, Disc(x, y, c, headY + n * 0.02f, headR + n * 0.07f));
      p = Mix(p, hair, hairCover);
      // Shoulders.
      p = Mix(p, Mix(background, ink, 0.35f), Disc(x, y, c, n * 1.12f, n * 0.36f));
      p = Mix(p, skin, Disc(x, y, c, headY, headR));
      // Fringe over the forehead.
      if (y < headY - headR * 0.45f) p = Mix(p, hair, Disc(x, y, c, headY - headR * 0.15f, headR * 1.02f));
      // Eyes and smile.
      p = Mix(p, ink, Disc(x, y, c - headR * 0.38f, headY - headR * 0.05f, n * 0.035f));
      p = Mix(p, ink, Disc(x, y, c + headR * 0.38f, headY - headR * 0.05f, n * 0.035f));
      // The smile is the lower arc of a ring: y grows downwards here, so the test below keeps only
      // the part under the ring's centre. The stroke fades out 2.2 pixels either side of the
      // radius, a width that does not scale with n.
      const float smileR = headR * 0.45f, sy = headY + headR * 0.18f;
      const float d = std::sqrt((x - c) * (x - c) + (y - sy) * (y - sy));
      if (y > sy + smileR * 0.3f) p = Mix(p, ink, std::fmax(0.0f, 1.0f - std::fabs(d - smileR) / 2.2f));
      // Set last, because the blends above work on opaque colours; only the outer rim ends up
      // partly transparent.
      p.a = static_cast<std::uint8_t>(255 * outer);
      texture->SetPixel(px, py, p);
    }
  }
  texture->Apply();
  return texture;
}

}  // namespace Brivolt::SDK
