// Draws a character's bar: the fill's logical position (movingProgress, slid left by up to
// SlapItem::DETALX as slaps run out) is shown as the part of the fill still inside the frame.
#pragma once

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Transform;
}

namespace PoopSlapGame {

class ProgressClip : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> movingProgress;  // the logical fill
  engine::Ref<engine::Transform> visibleFill;     // a full-width fill mesh, squeezed to the inside part

 protected:
  void LateUpdate() override;
};

}  // namespace PoopSlapGame
