// Draws the packaged default promotion: a sprite sheet of the sister game "Tub Tumble" (a rubber
// duck bobbing in a bathtub, bubbles rising) and its promotion record.
//
//   loolevels-promoart [content-dir]     writes cp_def_img.bin (PNG) and cp_def.bin (JSON)
//
// The sheet is 4 x 2 cells of 128 px, frames left to right, top row first, looping smoothly.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/ImageFile.h"

namespace {

constexpr int CELL = 128;
constexpr int COLUMNS = 4;
constexpr int ROWS = 2;
constexpr int WIDTH = CELL * COLUMNS;
constexpr int HEIGHT = CELL * ROWS;
constexpr int FRAMES = COLUMNS * ROWS;
constexpr float PI = 3.14159265f;

struct Rgba {
  float r, g, b, a;
};

constexpr Rgba Hex(uint32_t rgb, float a = 1.0f) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

// Bottom-up RGBA canvas with shapes blended by their sampled coverage (4 x 4 samples a pixel).
class Sheet {
 public:
  Sheet() : pixels(WIDTH * HEIGHT * 4, 0.0f) {}

  template <class Inside>
  void Fill(int x0, int y0, int x1, int y1, Rgba colour, Inside inside) {
    for (int y = std::max(0, y0); y < std::min(HEIGHT, y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(WIDTH, x1); ++x) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx)
            if (inside(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f)) ++hits;
        if (hits) Blend(x, y, colour, hits / 16.0f);
      }
    }
  }

  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i)
      out[i] = static_cast<uint8_t>(std::lround(std::clamp(pixels[i], 0.0f, 1.0f) * 255.0f));
    return out;
  }

 private:
  void Blend(int x, int y, Rgba c, float coverage) {
    float* p = &pixels[(static_cast<size_t>(y) * WIDTH + x) * 4];
    const float a = c.a * coverage;
    const float outA = a + p[3] * (1 - a);
    if (outA <= 0) return;
    p[0] = (c.r * a + p[0] * p[3] * (1 - a)) / outA;
    p[1] = (c.g * a + p[1] * p[3] * (1 - a)) / outA;
    p[2] = (c.b * a + p[2] * p[3] * (1 - a)) / outA;
    p[3] = outA;
  }
  std::vector<float> pixels;
};

void Circle(Sheet& s, float cx, float cy, float radius, Rgba colour) {
  s.Fill(static_cast<int>(cx - radius) - 1, static_cast<int>(cy - radius) - 1, static_cast<int>(cx + radius) + 2,
         static_cast<int>(cy + radius) + 2, colour,
         [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; });
}

void Ring(Sheet& s, float cx, float cy, float radius, float thickness, Rgba colour) {
  s.Fill(static_cast<int>(cx - radius) - 1, static_cast<int>(cy - radius) - 1, static_cast<int>(cx + radius) + 2,
         static_cast<int>(cy + radius) + 2, colour, [=](float x, float y) {
           const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
           return d <= radius && d >= radius - thickness;
         });
}

void RoundedRect(Sheet& s, float x0, float y0, float x1, float y1, float radius, Rgba colour) {
  s.Fill(static_cast<int>(x0) - 1, static_cast<int>(y0) - 1, static_cast<int>(x1) + 2, static_cast<int>(y1) + 2, colour,
         [=](float x, float y) {
           if (x < x0 || x > x1 || y < y0 || y > y1) return false;
           const float dx = std::max({x0 + radius - x, 0.0f, x - (x1 - radius)});
           const float dy = std::max({y0 + radius - y, 0.0f, y - (y1 - radius)});
           return dx * dx + dy * dy <= radius * radius;
         });
}

// One frame inside the cell whose bottom-left corner is (ox, oy); t runs 0..1 over the loop.
void DrawFrame(Sheet& s, float ox, float oy, float t) {
  const float wave = std::sin(t * 2 * PI);
  RoundedRect(s, ox + 4, oy + 4, ox + CELL - 4, oy + CELL - 4, 22, Hex(0x76DBE1));
  // Tiles on the back wall.
  for (int i = 1; i < 4; ++i)
    RoundedRect(s, ox + 4, oy + 20 + i * 24, ox + CELL - 4, oy + 21 + i * 24, 0, Hex(0xFFFFFF, 0.35f));

  // Bubbles rise and wrap around within the loop.
  for (int b = 0; b < 3; ++b) {
    const float phase = std::fmod(t + b / 3.0f, 1.0f);
    const float bx = ox + 34 + b * 30 + 5 * std::sin((phase + b) * 2 * PI);
    const float by = oy + 62 + phase * 56;
    Ring(s, bx, by, 5.0f + 3.0f * phase, 2.0f, Hex(0xFFFFFF, 1.0f - 0.7f * phase));
  }

  // The duck bobs on the water.
  const float duckY = oy + 64 + 3 * wave;
  const float duckX = ox + 60 + 4 * std::cos(t * 2 * PI);
  Circle(s, duckX, duckY, 16, Hex(0xFFD23F));                                        // body
  Circle(s, duckX + 14, duckY + 16, 10, Hex(0xFFD23F));                              // head
  Circle(s, duckX + 17, duckY + 19, 2.2f, Hex(0x2B2D42));                            // eye
  RoundedRect(s, duckX + 21, duckY + 10, duckX + 31, duckY + 16, 3, Hex(0xFF8C42));  // beak
  Circle(s, duckX - 4, duckY + 2, 8, Hex(0xF2B632));                                 // wing

  // Water, then the porcelain tub over the duck's lower half.
  RoundedRect(s, ox + 16, oy + 52 + 2 * wave, ox + CELL - 16, oy + 62 + 2 * wave, 5, Hex(0x3FA9F5));
  RoundedRect(s, ox + 12, oy + 22, ox + CELL - 12, oy + 58, 16, Hex(0xF4F7FA));
  RoundedRect(s, ox + 12, oy + 22, ox + CELL - 12, oy + 30, 6, Hex(0xC9D3DC));
  RoundedRect(s, ox + 26, oy + 12, ox + 34, oy + 24, 3, Hex(0xC9D3DC));  // feet
  RoundedRect(s, ox + CELL - 34, oy + 12, ox + CELL - 26, oy + 24, 3, Hex(0xC9D3DC));
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : "content";
  Sheet sheet;
  for (int f = 0; f < FRAMES; ++f) {
    const int column = f % COLUMNS;
    const int row = f / COLUMNS;  // 0 is the top row; the canvas counts rows from the bottom
    DrawFrame(sheet, static_cast<float>(column * CELL), static_cast<float>((ROWS - 1 - row) * CELL),
              static_cast<float>(f) / FRAMES);
  }
  const std::vector<uint8_t> bytes = sheet.Bytes();
  const std::filesystem::path image = dir / "cp_def_img.bin";
  if (!engine::WritePng(image.string(), WIDTH, HEIGHT, bytes.data())) {
    std::fprintf(stderr, "cannot write %s\n", image.string().c_str());
    return 1;
  }
  const std::string record =
      "{\"imageLink\":\"\",\"clickedLink\":\"\",\"name\":\"Tub Tumble\",\"impressionLink\":\"\",\"campaignId\":\"\","
      "\"bundleId\":\"com.brivolt.tubtumble\",\"appId\":\"\",\"resolution\":\"128x128\"}";
  if (!WriteText(dir / "cp_def.bin", record)) {
    std::fprintf(stderr, "cannot write %s\n", (dir / "cp_def.bin").string().c_str());
    return 1;
  }
  std::printf("wrote %s (%dx%d, %d frames of %d px) and cp_def.bin\n", image.string().c_str(), WIDTH, HEIGHT, FRAMES,
              CELL);
  return 0;
}
