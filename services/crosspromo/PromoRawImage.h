#pragma once
// A screen element that draws a texture through its own material; the material's vector
// "_Texture_ST" (scale x, scale y, offset x, offset y, in texture coordinates with (0,0) at the
// bottom left) picks the part of the texture shown, which is how a sprite sheet is played.
#include "platform/render/scene/Material.h"
#include "platform/render/ui/Graphic.h"

namespace Brivolt {

class PromoRawImage : public engine::Graphic {
 public:
  static constexpr const char* TEXTURE_ST = "_Texture_ST";

  PromoRawImage();

  engine::MaterialPtr material;

  void SetTexture(engine::TexturePtr texture) { material->SetMainTexture(std::move(texture)); }
  engine::TexturePtr texture() const { return material->mainTexture(); }
  // Gives this image a material of its own, so that changing it moves no other image.
  void UsePrivateMaterial() { material = material->Clone(); }

  void Populate(engine::UiMesh& mesh, const engine::Matrix4x4& toScreen, const engine::Rect& rect,
                float alpha) override;
};

}  // namespace Brivolt
