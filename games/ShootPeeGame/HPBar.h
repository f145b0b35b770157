// A spraying countdown bar: the fill slides left as the time left runs out. With no masks in the
// renderer, the fill's picture is trimmed to the part that still lies over the bar's track.
#pragma once

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Transform;
}

namespace ShootPeeGame {

class HPBar : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> tfMoving;     // the sliding fill
  engine::Ref<engine::Transform> fillPicture;  // optional: the fill's visible piece under tfMoving
  float SmallX = 2.55f;                        // the fill's travel in local units

  void OnShowPecent(float fraction = 0.0f);
};

}  // namespace ShootPeeGame
