// A sprite on the screen: simple (optionally keeping its aspect), nine-sliced, or filled
// horizontally, vertically or radially by fillAmount.
#pragma once

#include "platform/render/Sprite.h"
#include "platform/render/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { SIMPLE, SLICED, FILLED };
  enum class FillMethod { HORIZONTAL, VERTICAL, RADIAL_360 };
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  SpritePtr sprite;
  Type type = Type::SIMPLE;
  FillMethod fillMethod = FillMethod::RADIAL_360;
  int fillOrigin = 0;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // The rectangle takes the sprite's pixel size.
  void SetNativeSize();
  void Populate(UiMesh& mesh, const Matrix4x4& toScreen, const Rect& rect, float alpha) override;

 private:
  void PopulateSliced(UiMesh& mesh, const Matrix4x4& m, const Rect& r, Color32 c) const;
  void PopulateRadial(UiMesh& mesh, const Matrix4x4& m, const Rect& r, const Rect& uv, Color32 c) const;
};

}  // namespace engine
