/*
 * Gives static access to the time values of the current world. Reads go through State, which
 * supplies default values when there is no world, and setters go through Mutable, which makes them
 * do nothing then. Wall-clock reads fall back to the system clock instead.
 */
#include "platform/engine/time/Time.h"

#include "platform/engine/log/Log.h"
#include "platform/engine/world/World.h"

namespace engine {

namespace {
const TimeState& State() {
  static const TimeState none{};
  World* w = World::Current();
  return w ? w->time() : none;
}
TimeState* Mutable() {
  World* w = World::Current();
  return w ? &w->time() : nullptr;
}
}  // namespace

float Time::deltaTime() {
  const TimeState& t = State();
  // Inside a fixed step this is the fixed length, so the same movement code works in both kinds of
  // update.
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
  // A bad step is refused and the old one kept, whereas a negative time scale is clamped to 0.
  if (seconds <= 0.0f) {
    Log::Error("Time::SetFixedDeltaTime: the step must be positive");
    return;
  }
  if (TimeState* t = Mutable()) t->fixedDeltaTime = seconds;
}
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) {
  if (TimeState* t = Mutable()) t->timeScale = scale < 0.0f ? 0.0f : scale;
}
float Time::time() {
  const TimeState& t = State();
  return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
double Time::timeAsDouble() { return State().time; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
double Time::realtimeSinceStartupAsDouble() {
  World* w = World::Current();
  return w ? w->realtimeSinceStartup() : 0.0;
}
int Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixedStep; }
float Time::maximumDeltaTime() { return State().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) {
  // Zero or a negative value leaves the limit as it was, without a log line.
  if (TimeState* t = Mutable()) t->maximumDeltaTime = seconds > 0.0f ? seconds : t->maximumDeltaTime;
}

std::int64_t Time::UtcNowMilliseconds() {
  World* w = World::Current();
  // With a world this follows its clock, so under a virtual clock the date moves with the
  // simulated time.
  return w ? w->clock().UtcMilliseconds() : SystemClock().UtcMilliseconds();
}
DateTime Time::LocalNow() {
  World* w = World::Current();
  return w ? w->clock().LocalNow() : SystemClock().LocalNow();
}
DateTime Time::UtcNow() {
  World* w = World::Current();
  return w ? w->clock().UtcNow() : SystemClock().UtcNow();
}

}  // namespace engine
