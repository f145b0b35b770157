/*
 * Keeps live recorders as a stack behind one static pointer, and Generate writes to the top one or
 * does nothing.
 */
#include "framework/game/HapticFeedback.h"

#include "platform/engine/time/Time.h"

namespace BaseGame {
namespace {

HapticRecorder*& Installed() {
  static HapticRecorder* recorder = nullptr;
  return recorder;
}

}  // namespace

// A capacity of 0 becomes 1, so Add never pops from an empty deque.
HapticRecorder::HapticRecorder(std::size_t capacity) : capacity(capacity > 0 ? capacity : 1) {
  previous = Installed();
  Installed() = this;
}

HapticRecorder::~HapticRecorder() {
  // Only the top recorder restores its predecessor, so nested recorders must end in reverse order
  // of creation.
  if (Installed() == this) Installed() = previous;
}

int HapticRecorder::Count(UIFeedbackType type) const {
  int n = 0;
  for (const HapticPulse& p : pulses) n += p.type == type;
  return n;
}

void HapticRecorder::Add(HapticPulse pulse) {
  if (pulses.size() >= capacity) pulses.pop_front();
  pulses.push_back(pulse);
}

void HapticFeedback::Generate(UIFeedbackType type) {
  if (HapticRecorder* recorder = Installed()) recorder->Add({type, engine::Time::frameCount()});
}

}  // namespace BaseGame
