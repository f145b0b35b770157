// The stop sign that pops up where the player tapped: it rises from below to the spot and sinks
// back (two legs of StopSignShowTime each); taps wait while it moves.
#pragma once

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"

namespace FaceSwatGame {

class StopSign : public engine::Behaviour {
 public:
  static inline float StopSignShowTime = 0.3f;  // shared by all signs
  float FromY = 0;
  float FromZ = 13.6f;
  float BonusY = 4;

  bool IsAnim() const { return isAnim; }
  void ShowAtPos(engine::Vector3 point);
  void ShowAt(engine::Transform* target);

 private:
  void Pop(float x, float y);
  bool isAnim = false;
};

}  // namespace FaceSwatGame
