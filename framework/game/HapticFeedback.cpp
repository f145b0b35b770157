#include "framework/game/HapticFeedback.h"

#include "platform/engine/time/Time.h"

namespace BaseGame {
namespace {

std::vector<HapticPulse>& Pulses() {
  static std::vector<HapticPulse> pulses;
  return pulses;
}

}  // namespace

void HapticFeedback::Generate(UIFeedbackType type) { Pulses().push_back({type, engine::Time::frameCount()}); }

const std::vector<HapticPulse>& HapticFeedback::Recorded() { return Pulses(); }

void HapticFeedback::ClearRecorded() { Pulses().clear(); }

}  // namespace BaseGame
