// A text label on the screen: UTF-8 with rich-text tags, font, size, alignment, wrapping and an
// outline. The picture is re-rasterised only when the text or its style changes.
#pragma once

#include <string>

#include "platform/render/text/TextRasterizer.h"
#include "platform/render/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  Text();

  std::string text;
  std::string font = "NotoSans";
  int fontSize = 40;
  TextAnchor alignment = TextAnchor::UPPER_LEFT;
  bool richText = true;
  bool wrap = true;  // wrap at the rectangle's width; otherwise overflow
  float lineSpacing = 1.0f;
  // Shrinks the size (down to bestFitMinSize) until the text fits its rectangle.
  bool bestFit = false;
  int bestFitMinSize = 10;
  int outlineWidth = 0;
  Color outlineColor = Color::FromHex(0x2B2D42);

  // Size of the text block at the current width.
  Vector2 preferredSize();
  float preferredWidth() { return preferredSize().x; }
  float preferredHeight() { return preferredSize().y; }
  // Picture of the last draw (null when empty); tests read its pixels.
  const RenderedText& rendered() const { return rendered_; }
  int rasterCount() const { return rasterCount_; }
  // Size the last draw used (the fitted one with bestFit).
  int shownFontSize() const { return shownSize_; }

  void Populate(UiMesh& mesh, const Matrix4x4& toScreen, const Rect& rect, float alpha) override;

 private:
  TextSettings Settings(float width) const;
  void Refresh(float width, float height);
  int FittedSize(const TextSettings& s, float width, float height) const;
  std::string key_;
  RenderedText rendered_;
  int rasterCount_ = 0;
  int shownSize_ = 0;
  bool tintable_ = true;
};

}  // namespace engine
