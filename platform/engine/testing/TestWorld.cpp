/*
 * Wraps a world around a virtual clock so that code can be stepped without a window. The
 * constructor gives the clock to the world and seeds the random source; stepping then uses the
 * configured frame length, and input methods only inject events.
 */
#include "platform/engine/testing/TestWorld.h"

#include "platform/engine/Random.h"

namespace engine {

void ApplySeed(std::uint32_t seed) { Random::InitState(static_cast<int>(seed)); }

TestWorld::TestWorld() : TestWorld(Config{}) {}

TestWorld::TestWorld(Config config) : config_(config) {
  auto clock = std::make_unique<VirtualClock>(config_.startUtcMs, config_.utcOffsetMinutes);
  // Kept before the move empties the pointer; the clock then belongs to the world.
  clock_ = clock.get();
  world_ = std::make_unique<World>(std::move(clock));
  ApplySeed(config_.seed);
}

TestWorld::~TestWorld() = default;

void TestWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) world_->Step(config_.frameSeconds);
}

void TestWorld::StepSeconds(double seconds) {
  // The margin absorbs rounding: with a target of 1.0, a sum of 0.9999999999 stops without an
  // extra frame.
  double end = world_->time().unscaledTime + seconds - 1e-9;
  while (world_->time().unscaledTime < end) world_->Step(config_.frameSeconds);
}

bool TestWorld::StepUntil(const std::function<bool()>& condition, int maxFrames) {
  // A condition that already holds still costs one frame.
  for (int i = 0; i < maxFrames; ++i) {
    world_->Step(config_.frameSeconds);
    if (condition()) return true;
  }
  return false;
}

void TestWorld::PointerDown(Vector2 p, int id) { world_->inputQueue().InjectPointerDown(p, id); }
void TestWorld::PointerMove(Vector2 p, int id) { world_->inputQueue().InjectPointerMove(p, id); }
void TestWorld::PointerUp(Vector2 p, int id) { world_->inputQueue().InjectPointerUp(p, id); }
void TestWorld::Tap(Vector2 p, int id) {
  PointerDown(p, id);
  PointerUp(p, id);
}
void TestWorld::KeyDown(int key) { world_->inputQueue().InjectKeyDown(key); }
void TestWorld::KeyUp(int key) { world_->inputQueue().InjectKeyUp(key); }
void TestWorld::Axis(int axis, float value) { world_->inputQueue().InjectAxis(axis, value); }

}  // namespace engine
