#pragma once
// The hook for one haptic pulse. The phone build drives no vibration and keeps nothing. A test
// (or a tool) that wants to see what a level asked for installs a HapticRecorder for its
// lifetime: while it lives, every pulse is recorded there (kind and frame), at most `capacity`
// of them, the oldest dropped first. One recorder at a time; the latest installed wins and the
// previous one is put back when it goes.
#include <cstddef>
#include <deque>

#include "framework/game/RunState.h"

namespace BaseGame {

struct HapticPulse {
  UIFeedbackType type;
  int frame;  // Time::frameCount() when it fired
};

class HapticRecorder {
 public:
  static constexpr std::size_t DEFAULT_CAPACITY = 256;

  explicit HapticRecorder(std::size_t capacity = DEFAULT_CAPACITY);
  ~HapticRecorder();
  HapticRecorder(const HapticRecorder&) = delete;
  HapticRecorder& operator=(const HapticRecorder&) = delete;

  const std::deque<HapticPulse>& Pulses() const { return pulses; }
  int Count(UIFeedbackType type) const;
  void Clear() { pulses.clear(); }

 private:
  friend class HapticFeedback;
  void Add(HapticPulse pulse);

  std::size_t capacity;
  std::deque<HapticPulse> pulses;
  HapticRecorder* previous = nullptr;
};

class HapticFeedback {
 public:
  static void Generate(UIFeedbackType type);
};

}  // namespace BaseGame
