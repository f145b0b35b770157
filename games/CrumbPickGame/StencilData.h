// One entry of the stencil sequence: the surface (Stencil) and its highlight (Mask) shown
// together, the clean material the surface takes and how clean it must get.
#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/paint/Brush.h"
#include "platform/render/scene/Material.h"

namespace engine {
class GameObject;
}

namespace CrumbPickGame {

struct StencilData {
  engine::Color colour;  // not read
  engine::Ref<engine::GameObject> Mask;
  engine::Ref<engine::GameObject> Stencil;
  engine::Vector3 Postion;  // not read
  engine::MaterialPtr originalMaterial;
  float cleanPercentage = 11;
  engine::paint::Brush brush_mask;     // not read
  engine::paint::Brush brush_Stencil;  // not read
};

}  // namespace CrumbPickGame
