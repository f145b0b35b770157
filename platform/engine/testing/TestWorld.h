#pragma once
// A headless world for tests, bots and the headless run: a virtual clock that starts at
// 2025-01-01T00:00:00Z, frames of one fixed length (1/60 s unless told), a fixed seed, and
// input injected through the same queue a window uses.
//
//   TestWorld tw;                       // current world from here on
//   auto* go = tw.world().CreateGameObject("player");
//   tw.Tap({360, 640});                 // pressed in the next frame, released in the one after
//   tw.Step(10);
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/world/World.h"

namespace engine {

class TestWorld {
 public:
  struct Config {
    double frameSeconds = 1.0 / 60.0;
    std::uint32_t seed = 1;
    std::int64_t startUtcMs = VirtualClock::DEFAULT_START_UTC_MS;
    int utcOffsetMinutes = 0;
  };

  TestWorld();
  explicit TestWorld(Config config);
  ~TestWorld();

  World& world() { return *world_; }
  VirtualClock& clock() { return *clock_; }
  const Config& config() const { return config_; }
  void SetFrameSeconds(double seconds) { config_.frameSeconds = seconds; }

  void Step(int frames = 1);
  // Steps whole frames until at least `seconds` of unscaled time have passed.
  void StepSeconds(double seconds);
  // Steps until the condition holds (checked after each frame); false if maxFrames ran out.
  bool StepUntil(const std::function<bool()>& condition, int maxFrames = 10000);

  // Injection, in screen pixels (origin bottom left).
  void PointerDown(Vector2 position, int pointerId = 0);
  void PointerMove(Vector2 position, int pointerId = 0);
  void PointerUp(Vector2 position, int pointerId = 0);
  // Down and up at the same point: pressed one frame, released the next.
  void Tap(Vector2 position, int pointerId = 0);
  void KeyDown(int key);
  void KeyUp(int key);
  void Axis(int axis, float value);

 private:
  Config config_;
  VirtualClock* clock_;
  std::unique_ptr<World> world_;
};

// Seeds the process-wide random source (TestWorld and every run do this with their seed).
void ApplySeed(std::uint32_t seed);

}  // namespace engine
