/*
 * Runs delayed callbacks from a system that is added to the current world when the first timer is
 * set. After stores an entry with a deadline and an earliest frame, and the system's OnFrameStart
 * fires those that meet both. Cancel and PendingCount look the system up without creating it, so
 * they do nothing or give 0 in a world that has had no timers.
 */
#include "platform/sdk/mediation/SdkTimers.h"

#include <algorithm>
#include <vector>

#include "platform/engine/log/Log.h"
#include "platform/engine/world/System.h"
#include "platform/engine/world/World.h"

namespace Brivolt::SDK {
namespace {

class SdkTimerSystem final : public engine::System {
 public:
  struct Entry {
    SdkTimers::TimerId id;
    double deadline;
    int notBeforeFrame;
    std::function<void()> action;
  };

  int Order() const override { return 100; }

  void OnFrameStart(engine::World& world) override {
    const double now = world.time().unscaledTime;
    const int frame = world.time().frameCount;
    // Fire one at a time: an action may set or cancel timers.
    while (true) {
      auto due = entries.end();
      for (auto it = entries.begin(); it != entries.end(); ++it) {
        // The small tolerance keeps a deadline that rounding put just above the clock from
        // slipping a whole frame.
        if (it->deadline > now + 1e-9 || it->notBeforeFrame > frame) continue;
        // The strict comparison leaves the earlier entry in place on a tie, which gives equal
        // deadlines their set order.
        if (due == entries.end() || it->deadline < due->deadline) due = it;
      }
      if (due == entries.end()) return;
      // Taken out before it runs, because an action that sets a timer may reallocate the vector
      // and invalidate the iterator.
      std::function<void()> action = std::move(due->action);
      entries.erase(due);
      if (action) action();
    }
  }

  std::vector<Entry> entries;  // in the order set
};

// Starts at 1 so that 0 can mean no timer, and is shared by all worlds, so an id from an earlier
// world cannot match a newer timer.
SdkTimers::TimerId nextId = 1;

SdkTimerSystem* SystemOf(engine::World* world, bool create) {
  if (!world) return nullptr;
  if (auto* s = world->GetSystem<SdkTimerSystem>()) return s;
  return create ? world->AddSystem<SdkTimerSystem>() : nullptr;
}

}  // namespace

SdkTimers::TimerId SdkTimers::After(double seconds, std::function<void()> action) {
  engine::World* world = engine::World::Current();
  SdkTimerSystem* system = SystemOf(world, true);
  if (!system) {
    engine::Log::Error("[SDK] timer set with no world; dropped");
    return 0;
  }
  const TimerId id = nextId++;
  // Negative delays count as zero. The frame bound also ends the firing loop: an action that sets
  // a zero-delay timer in frame 10 gets it in frame 11.
  system->entries.push_back(
      {id, world->time().unscaledTime + std::max(0.0, seconds), world->time().frameCount + 1, std::move(action)});
  return id;
}

void SdkTimers::Cancel(TimerId id) {
  SdkTimerSystem* system = SystemOf(engine::World::Current(), false);
  if (!system || id == 0) return;
  auto& e = system->entries;
  e.erase(std::remove_if(e.begin(), e.end(), [id](const SdkTimerSystem::Entry& x) { return x.id == id; }), e.end());
}

int SdkTimers::PendingCount() {
  SdkTimerSystem* system = SystemOf(engine::World::Current(), false);
  return system ? static_cast<int>(system->entries.size()) : 0;
}

}  // namespace Brivolt::SDK
