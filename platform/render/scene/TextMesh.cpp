/*
 * Draws world text as one quad from a cached picture. Both size() and Collect call Refresh first,
 * which rasterises again only when the settings key has changed. Pixels times characterSize give
 * units, so 200 pixels at 0.02 make 4.
 */
#include "platform/render/scene/TextMesh.h"

#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/DrawCollector.h"

namespace engine {

void TextMesh::Refresh() {
  TextSettings s;
  s.text = text;
  s.font = font;
  s.size = fontSize;
  s.color = Color::white();  // tinted per vertex, so a colour change needs no new picture
  s.alignment = alignment;
  s.outline = outline;
  s.outlineColor = outlineColor;
  std::string k = s.Key();
  // Key() always contains separators, so it never equals the initial empty key and the first call
  // rasterises.
  if (k == key) return;
  key = std::move(k);
  rendered = RasterizeText(s);
}

Vector2 TextMesh::size() {
  Refresh();
  return rendered.size * characterSize;
}

void TextMesh::Collect(const Camera& camera, DrawCollector& out) {
  Refresh();
  if (!rendered.texture) return;
  Vector2 s = rendered.size * characterSize;
  Vector2 f = AnchorFraction(anchor);
  float x0 = -f.x * s.x, y0 = -f.y * s.y;
  Matrix4x4 m = transform->localToWorldMatrix();
  if (faceCamera) {
    // Only the rotation comes from the camera; position and scale stay the object's own.
    m = Matrix4x4::TRS(transform->position(), camera.transform->rotation(), transform->lossyScale());
  }
  Color32 c = Color32::From(color);
  BatchVertex q[4] = {
      {m.MultiplyPoint3x4({x0, y0, 0}), {0, 0}, c},
      {m.MultiplyPoint3x4({x0 + s.x, y0, 0}), {1, 0}, c},
      {m.MultiplyPoint3x4({x0 + s.x, y0 + s.y, 0}), {1, 1}, c},
      {m.MultiplyPoint3x4({x0, y0 + s.y, 0}), {0, 1}, c},
  };
  out.AddQuad(rendered.texture.get(), BlendMode::ALPHA, q, sortingOrder, out.DepthOf(transform->position()));
}

}  // namespace engine
