#pragma once
// The hook for one haptic pulse. The phone build drives no vibration; every pulse is recorded
// (kind and frame) so tests and bots can see what a level asked for.
#include <vector>

#include "framework/game/RunState.h"

namespace BaseGame {

struct HapticPulse {
  UIFeedbackType type;
  int frame;  // Time::frameCount() when it fired
};

class HapticFeedback {
 public:
  static void Generate(UIFeedbackType type);

  static const std::vector<HapticPulse>& Recorded();
  static void ClearRecorded();
};

}  // namespace BaseGame
