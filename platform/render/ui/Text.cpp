#include "platform/render/ui/Text.h"

#include <cmath>

#include "platform/engine/object/GameObject.h"
#include "platform/render/ui/RectTransform.h"

namespace engine {

Text::Text() { raycastTarget = false; }

TextSettings Text::Settings(float width) const {
  TextSettings s;
  s.text = text;
  s.font = font;
  s.size = fontSize;
  s.richText = richText;
  s.alignment = alignment;
  s.wrapWidth = wrap ? std::max(1.0f, width) : 0.0f;
  s.lineSpacing = lineSpacing;
  s.outline = outlineWidth;
  s.outlineColor = outlineColor;
  // Without colour tags the picture is white and tinted per vertex, so colour fades cost nothing.
  bool hasColorTags = richText && text.find("<color=") != std::string::npos;
  s.color = hasColorTags ? Color(color.r, color.g, color.b, 1) : Color::white();
  return s;
}

void Text::Refresh(float width) {
  TextSettings s = Settings(width);
  std::string k = s.Key();
  if (k == key_) return;
  key_ = std::move(k);
  tintable_ = s.color == Color::white();
  rendered_ = RasterizeText(s);
  ++rasterCount_;
}

Vector2 Text::preferredSize() {
  RectTransform* rt = rectTransform();
  Refresh(rt ? rt->rect().width : 0);
  return rendered_.size;
}

void Text::Populate(UiMesh& mesh, const Matrix4x4& m, const Rect& rect, float alpha) {
  Refresh(rect.width);
  if (!rendered_.texture) return;
  mesh.texture = rendered_.texture.get();
  Color tinted = tintable_ ? color * tint : Color(1, 1, 1, color.a) * tint;
  tinted.a *= alpha;
  Color32 c = Color32::From(tinted);
  Vector2 f = AnchorFraction(alignment);
  Vector2 size = rendered_.size;
  // Whole pixels keep unscaled text crisp.
  float x = std::round(rect.x + (rect.width - size.x) * f.x);
  float y = std::round(rect.y + (rect.height - size.y) * f.y);
  mesh.AddQuad(m, x, y, x + size.x, y + size.y, 0, 0, 1, 1, c);
}

}  // namespace engine
