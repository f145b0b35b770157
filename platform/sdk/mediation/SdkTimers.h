#pragma once
// Delayed callbacks for the SDK stand-ins, on the current world's unscaled clock (virtual in
// headless runs, so a stand-in's delays advance with the stepped frames).
//
// Timers fire at the start of a frame (OnFrameStart), on the main thread, in deadline order and,
// for equal deadlines, in the order they were set. A timer set during a frame fires at the
// earliest in the next one, even with a zero delay, so an SDK answer never re-enters its caller.
// Timers belong to the world they were set in and vanish with it.
#include <cstdint>
#include <functional>

namespace Brivolt::SDK {

class SdkTimers {
 public:
  using TimerId = std::uint64_t;

  // 0 (logged, never called) when there is no current world.
  static TimerId After(double seconds, std::function<void()> action);
  // Unknown or fired ids are ignored.
  static void Cancel(TimerId id);
  // Pending timers of the current world.
  static int PendingCount();
};

}  // namespace Brivolt::SDK
