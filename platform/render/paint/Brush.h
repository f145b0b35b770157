// A painting brush: a stamp shape, a size as a fraction of the canvas width, a colour and how
// the stamp mixes with what is already painted.
#pragma once

#include "platform/engine/math/Color.h"

namespace engine::paint {

enum class BrushShape { CIRCLE, SOFT_CIRCLE, SQUARE };
// NORMAL lays the colour over by its alpha; REPLACE writes it as it is; ADD brightens.
enum class BrushBlend { NORMAL, REPLACE, ADD };

struct Brush {
  BrushShape shape = BrushShape::CIRCLE;
  float scale = 0.1f;  // stamp width as a fraction of the canvas texture's width
  Color color = Color::white();
  BrushBlend blend = BrushBlend::NORMAL;

  // Stamp width in texels on a texture of the given width (at least one texel).
  int TexelSize(int textureWidth) const;
};

}  // namespace engine::paint
