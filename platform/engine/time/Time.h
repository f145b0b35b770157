#pragma once
// Frame time of the current world (World::Current()), read the engine's way: Time::deltaTime().
//
// deltaTime is the scaled length of the frame; inside FixedUpdate (and fixed-step hooks) it is
// fixedDeltaTime. time advances by deltaTime at the start of each frame (fixedTime by the fixed
// step inside the steps; time() reads fixedTime inside them). unscaledTime follows the frames;
// realtimeSinceStartup reads the world's clock when called (virtual headless, so it too moves
// only with the frames there). All read 0 when there is no current world.
#include <cstdint>

#include "platform/engine/time/Clock.h"

namespace engine {

struct TimeState {
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  double realtimeSinceStartup = 0.0;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  // A frame longer than this counts as this long (a stall must not run hundreds of steps).
  float maximumDeltaTime = 1.0f / 3.0f;
  int maxFixedStepsPerFrame = 8;
  int frameCount = 0;        // frames begun; 1 during the first frame
  int targetFrameRate = -1;  // -1: platform default (60 headless)
  bool inFixedStep = false;
  double fixedAccumulator = 0.0;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float timeScale();
  static void SetTimeScale(float scale);
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static float fixedTime();
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static int frameCount();
  static bool inFixedTimeStep();
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);

  // Wall clock through the world's clock (virtual in headless runs).
  static std::int64_t UtcNowMilliseconds();
  static DateTime LocalNow();
  static DateTime UtcNow();
};

}  // namespace engine
