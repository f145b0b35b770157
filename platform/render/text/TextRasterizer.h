// Lays out and rasterises one label (rich text, wrapping, alignment, outline) into a texture.
// Labels keep the result and call this again only when their text or style changes.
#pragma once

#include <string>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"
#include "platform/render/Texture.h"

namespace engine {

enum class TextAnchor {
  UPPER_LEFT,
  UPPER_CENTER,
  UPPER_RIGHT,
  MIDDLE_LEFT,
  MIDDLE_CENTER,
  MIDDLE_RIGHT,
  LOWER_LEFT,
  LOWER_CENTER,
  LOWER_RIGHT,
};

// 0 left / bottom, 0.5 centre, 1 right / top.
Vector2 AnchorFraction(TextAnchor anchor);

struct TextSettings {
  std::string text;
  std::string font = "NotoSans";
  int size = 40;
  Color color = Color::white();
  bool richText = true;
  TextAnchor alignment = TextAnchor::UPPER_LEFT;
  float wrapWidth = 0;  // pixels; 0 = no wrapping
  float lineSpacing = 1.0f;
  int outline = 0;  // pixels
  Color outlineColor = Color::black();

  // Identifies the picture these settings make (for re-rasterising only on change).
  std::string Key() const;
};

struct RenderedText {
  TexturePtr texture;  // null for an empty label
  Vector2 size;        // pixels of the text block (texture size)
  int lineCount = 0;
};

RenderedText RasterizeText(const TextSettings& settings);
// Size the text would take, without drawing it.
Vector2 MeasureText(const TextSettings& settings);

}  // namespace engine
