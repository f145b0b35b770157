/*
 * Draws the part of the texture chosen by the material's scale and offset as one quad.
 */
#include "services/crosspromo/PromoRawImage.h"

namespace Brivolt {

PromoRawImage::PromoRawImage() : material(engine::Material::CreateUnlit()) {}

void PromoRawImage::Populate(engine::UiMesh& mesh, const engine::Matrix4x4& m, const engine::Rect& r, float alpha) {
  const engine::TexturePtr tex = texture();
  // No artwork, nothing drawn (a hidden button clears its texture).
  if (!tex) return;
  mesh.texture = tex.get();
  const engine::Color32 c = VertexColor(alpha);
  if (c.a == 0) return;
  const engine::Vector4 st = material->GetVector(TEXTURE_ST);
  // Scale (0.25, 0.5) with offset (0.5, 0) shows u from 0.5 to 0.75 and v from 0 to 0.5.
  mesh.AddQuad(m, r.xMin(), r.yMin(), r.xMax(), r.yMax(), st.z, st.w, st.z + st.x, st.w + st.y, c);
}

}  // namespace Brivolt
