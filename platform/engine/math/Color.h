/*
 * Holds colours as four floats for arithmetic and as four bytes for storage, with conversions
 * between the two and from packed hex. The arithmetic treats alpha like the other channels and
 * does not clamp, so results can leave [0, 1] until they are converted to bytes.
 */
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/engine/math/Mathf.h"

namespace engine {

// Linear RGBA in [0, 1].
struct Color {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  // 0xRRGGBB (alpha 1) or 0xRRGGBBAA with hasAlpha.
  static constexpr Color FromHex(uint32_t hex, bool hasAlpha = false) {
    // Appends an opaque alpha so both forms unpack alike: 0xFF8000 becomes 0xFF8000FF.
    if (!hasAlpha) hex = (hex << 8) | 0xFFu;
    return {((hex >> 24) & 0xFF) / 255.0f, ((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f,
            (hex & 0xFF) / 255.0f};
  }
  // Parses "#RRGGBB" or "#RRGGBBAA" (the leading '#' is optional); false on bad text.
  static bool TryParseHtml(std::string_view text, Color& out);

  static Color Lerp(Color x, Color y, float t) {
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  friend constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
  friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
  // Compares squared distance, so colours closer than about 0.00001 are equal. One byte step,
  // 1/255, is far above that.
  friend bool operator==(Color x, Color y) {
    Color d = x - y;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 9.99999944e-11f;
  }
  friend bool operator!=(Color x, Color y) { return !(x == y); }
};

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  static Color32 From(Color c) {
    // Clamping comes first because converting an out-of-range float to a byte is undefined. Adding
    // 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    auto q = [](float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
  }
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

}  // namespace engine
