/*
 * Draws a label as a single textured quad. Populate and preferredSize both go through Refresh,
 * which builds a key from the current settings and rasterises again only when it differs from the
 * last one. The public fields can therefore be set freely, with the change picked up at the next
 * call.
 */
#include "platform/render/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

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
  // Alpha is left out of the picture because Populate applies it per vertex; baking it in as well
  // would fade the text twice.
  s.color = hasColorTags ? Color(color.r, color.g, color.b, 1) : Color::white();
  return s;
}

int Text::FittedSize(const TextSettings& base, float width, float height) const {
  TextSettings s = base;
  auto fits = [&](int size) {
    s.size = size;
    Vector2 m = MeasureText(s);
    return m.x <= width + 0.5f && m.y <= height + 0.5f;
  };
  int lo = std::max(1, std::min(bestFitMinSize, fontSize)), hi = fontSize;
  if (fits(hi)) return hi;
  while (lo < hi) {  // largest size that fits, by bisection
    // Rounds up so that the range always shrinks: with lo 10 and hi 11, rounding down would test
    // 10 forever. If no size fits, the lower bound is returned anyway.
    int mid = (lo + hi + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

void Text::Refresh(float width, float height) {
  TextSettings s = Settings(width);
  std::string k = s.Key();
  // Height matters only for fitting. The key is built before s.size is replaced, so it holds the
  // requested size, not the fitted one.
  if (bestFit) k += "|fit " + std::to_string(static_cast<int>(height)) + " " + std::to_string(bestFitMinSize);
  if (k == key_) return;
  key_ = std::move(k);
  if (bestFit && !text.empty()) s.size = FittedSize(s, width, height);
  shownSize_ = s.size;
  tintable_ = s.color == Color::white();
  rendered_ = RasterizeText(s);
  ++rasterCount_;
}

Vector2 Text::preferredSize() {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect();
  Refresh(r.width, r.height);
  return rendered_.size;
}

void Text::Populate(UiMesh& mesh, const Matrix4x4& m, const Rect& rect, float alpha) {
  Refresh(rect.width, rect.height);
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
