/*
 * Builds each channel on first request; the function's static keeps a reference, so the channel
 * outlives its users' own pointers.
 */
#include "framework/events/GameViewChannels.h"

namespace GameViewChannels {
std::shared_ptr<Brivolt::IntEvent> Score() {
  static const std::shared_ptr<Brivolt::IntEvent> channel = std::make_shared<Brivolt::IntEvent>();
  return channel;
}
std::shared_ptr<Brivolt::VectorEvent> Wrong() {
  static const std::shared_ptr<Brivolt::VectorEvent> channel = std::make_shared<Brivolt::VectorEvent>();
  return channel;
}
}  // namespace GameViewChannels
