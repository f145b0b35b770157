/*
 * Builds the mesh of a sprite image in one of several shapes. Populate picks the texture and
 * colour, then either hands over to PopulateSliced or PopulateRadial or adds a single quad, which
 * may be fitted to the sprite's aspect or cut by fillAmount. Leaving the mesh without indices is
 * the way to draw nothing, since Canvas::Draw skips such a mesh.
 */
#include "platform/render/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/object/GameObject.h"
#include "platform/render/TextureFactory.h"
#include "platform/render/ui/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
  if (!sprite) return;
  if (auto* rt = rectTransform()) {
    // The anchors are brought to one point first, so that sizeDelta alone sets the size.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = sprite->Size();
  }
}

void Image::Populate(UiMesh& mesh, const Matrix4x4& m, const Rect& rect, float alpha) {
  // Without a sprite the image becomes a plain rectangle in its vertex colour.
  const SpritePtr& s = sprite ? sprite : TextureFactory::WhiteSprite();
  mesh.texture = s->texture.get();
  Color32 c = VertexColor(alpha);
  if (c.a == 0) return;
  Rect uv = s->UvRect();
  Rect r = rect;
  // A sliced image whose sprite has no border falls through to the plain stretched quad.
  if (type == Type::SLICED && s->HasBorder()) {
    PopulateSliced(mesh, m, r, c);
    return;
  }
  if (preserveAspect && type == Type::SIMPLE && s->rect.height > 0 && r.height > 0) {
    float spriteAspect = s->rect.width / s->rect.height;
    // A 100 x 50 sprite has aspect 2. In a 300 x 100 rectangle it is drawn 200 wide with 50 free
    // on each side; in 100 x 100 it is drawn 50 high with 25 free above and below.
    if (r.width / r.height > spriteAspect) {
      float w = r.height * spriteAspect;
      r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    } else {
      float h = r.width / spriteAspect;
      r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }
  }
  if (type != Type::FILLED) {
    mesh.AddQuad(m, r.xMin(), r.yMin(), r.xMax(), r.yMax(), uv.xMin(), uv.yMin(), uv.xMax(), uv.yMax(), c);
    return;
  }
  float f = std::clamp(fillAmount, 0.0f, 1.0f);
  if (f <= 0) return;
  if (fillMethod == FillMethod::RADIAL_360) {
    PopulateRadial(mesh, m, r, uv, c);
    return;
  }
  // Position and texture range are cut by the same fraction, so the sprite is uncovered rather
  // than squeezed. For x from 0 to 200 and f = 0.25, origin 0 keeps 0 to 50 and any other origin
  // keeps 150 to 200.
  float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
  float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
  if (fillMethod == FillMethod::HORIZONTAL) {
    if (fillOrigin == 0) {
      x1 = x0 + (x1 - x0) * f;
      u1 = u0 + (u1 - u0) * f;
    } else {
      x0 = x1 - (x1 - x0) * f;
      u0 = u1 - (u1 - u0) * f;
    }
  } else {
    if (fillOrigin == 0) {
      y1 = y0 + (y1 - y0) * f;
      v1 = v0 + (v1 - v0) * f;
    } else {
      y0 = y1 - (y1 - y0) * f;
      v0 = v1 - (v1 - v0) * f;
    }
  }
  mesh.AddQuad(m, x0, y0, x1, y1, u0, v0, u1, v1, c);
}

// Needs a sprite with a texture, as both are used without a check. Three columns and three rows
// are formed by four cut lines per axis.
void Image::PopulateSliced(UiMesh& mesh, const Matrix4x4& m, const Rect& r, Color32 c) const {
  const Sprite& s = *sprite;
  float tw = static_cast<float>(s.texture->Width()), th = static_cast<float>(s.texture->Height());
  float l = s.border.x, b = s.border.y, rt = s.border.z, t = s.border.w;
  // Borders shrink together when the rectangle is smaller than they are.
  float sx = (l + rt) > r.width && (l + rt) > 0 ? r.width / (l + rt) : 1.0f;
  float sy = (b + t) > r.height && (b + t) > 0 ? r.height / (b + t) : 1.0f;
  float xs[4] = {r.xMin(), r.xMin() + l * sx, r.xMax() - rt * sx, r.xMax()};
  float ys[4] = {r.yMin(), r.yMin() + b * sy, r.yMax() - t * sy, r.yMax()};
  // Texture cuts use the full border even when sx or sy is below 1, so a shrunken border shows its
  // whole picture at a smaller size.
  float us[4] = {s.rect.x / tw, (s.rect.x + l) / tw, (s.rect.x + s.rect.width - rt) / tw,
                 (s.rect.x + s.rect.width) / tw};
  float vs[4] = {s.rect.y / th, (s.rect.y + b) / th, (s.rect.y + s.rect.height - t) / th,
                 (s.rect.y + s.rect.height) / th};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // When the borders use up the whole width or height, the middle cells have no area and are
      // left out.
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      mesh.AddQuad(m, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], c);
    }
}

// Draws a triangle fan from the centre to points on the rectangle's outline, in order along the
// sweep.
void Image::PopulateRadial(UiMesh& mesh, const Matrix4x4& m, const Rect& r, const Rect& uv, Color32 c) const {
  float f = std::clamp(fillAmount, 0.0f, 1.0f);
  // Angles in degrees, counter-clockwise from +x; the fill starts at its origin's edge middle.
  static const float ORIGIN_ANGLE[4] = {270.0f, 0.0f, 90.0f, 180.0f};
  float start = ORIGIN_ANGLE[std::clamp(fillOrigin, 0, 3)];
  // A quarter fill from the bottom, clockwise, sweeps from 270 to 180 degrees and covers the lower
  // left.
  float sweep = 360.0f * f * (fillClockwise ? -1.0f : 1.0f);
  std::vector<float> angles;
  // A full circle gets 64 steps and a quarter 16; the smallest fills still get 2.
  int steps = std::max(2, static_cast<int>(std::ceil(64 * f)));
  for (int i = 0; i <= steps; ++i) angles.push_back(start + sweep * i / steps);
  // Corners inside the sweep keep the outline a true rectangle.
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // The sweep can run below 0 or above 360, so each corner is tried at whole turns: a full
    // clockwise fill from 0 spans -360 to 0 and finds the 45 degree corner at -315.
    for (float k = -720; k <= 720; k += 360) {
      float a = corner + k;
      float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
      if (a > lo && a < hi) angles.push_back(a);
    }
  }
  std::sort(angles.begin(), angles.end());
  // The fan needs its points from start to end, which is descending for a clockwise sweep.
  if (fillClockwise) std::reverse(angles.begin(), angles.end());
  Vector2 centre = r.center();
  auto edgePoint = [&](float deg) {
    float rad = deg * Mathf::Deg2Rad;
    float dx = std::cos(rad), dy = std::sin(rad);
    // Dividing by the larger component pushes the point out to the square: 45 degrees gives (1, 1)
    // and 0 degrees gives (1, 0).
    float k = 1.0f / std::max(std::fabs(dx), std::fabs(dy));
    return Vector2(dx * k, dy * k);  // on the square [-1, 1]²
  };
  uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  auto vertex = [&](Vector2 sq) {
    float fx = (sq.x + 1) * 0.5f, fy = (sq.y + 1) * 0.5f;
    Vector3 p = m.MultiplyPoint3x4({r.xMin() + fx * r.width, r.yMin() + fy * r.height, 0});
    mesh.vertices.push_back({p, {uv.xMin() + fx * uv.width, uv.yMin() + fy * uv.height}, c});
  };
  (void)centre;
  vertex({0, 0});
  for (float a : angles) vertex(edgePoint(a));
  // The centre is vertex base and the outline follows it, so n angles make n - 1 triangles.
  for (uint32_t i = 1; i + 1 < static_cast<uint32_t>(angles.size() + 1); ++i) {
    mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
  }
}

}  // namespace engine
