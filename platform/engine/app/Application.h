#pragma once
// Process-level settings the game reads the engine's way: Application::SetTargetFrameRate(60).
//
// The target frame rate paces a window run (frames are not started sooner than 1/rate apart)
// and sets the frame length of a headless run (-1 or 0: 60 frames per second there).
#include <string>

namespace engine {

enum class RunMode { WINDOW, OFFSCREEN, HEADLESS };

class Application {
 public:
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  // Frame length a headless run steps by, from the target frame rate.
  static double HeadlessFrameSeconds();

  static int qualityLevel();
  static void SetQualityLevel(int level);

  static RunMode runMode();
  static void SetRunMode(RunMode mode);
  static bool isHeadless() { return runMode() == RunMode::HEADLESS; }

  // Stops the run loop after the current frame.
  static void Quit();
  static bool isFocused();
  static bool isPaused();
  // Records the state and sends OnApplicationPause/Focus to the current world.
  static void SetPaused(bool paused);
  static void SetFocused(bool focused);
};

// Screen size in pixels; the window system sets it, headless keeps the 720x1280 reference.
class Screen {
 public:
  static constexpr int REFERENCE_WIDTH = 720;
  static constexpr int REFERENCE_HEIGHT = 1280;
  static int width();
  static int height();
  static float dpi();
  static void SetSize(int width, int height, float dpi = 320.0f);
};

}  // namespace engine
