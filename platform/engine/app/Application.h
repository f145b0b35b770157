#pragma once
// Process-level settings the game reads the engine's way: Application::SetTargetFrameRate(60).
//
// The target frame rate paces a window run (frames are not started sooner than 1/rate apart)
// and sets the frame length of a headless run (-1 or 0: 60 frames per second there).
#include <string>

namespace engine {

enum class RunMode { WINDOW, OFFSCREEN, HEADLESS };

// What a window system reports about the game's window.
enum class WindowEvent { FOCUS_LOST, FOCUS_GAINED, MINIMIZED, RESTORED, CLOSE };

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
  // The current world's state (focused and running when there is none).
  static bool isFocused();
  static bool isPaused();
  // Sends OnApplicationPause/Focus to the current world, unless it is in that state already.
  static void SetPaused(bool paused);
  static void SetFocused(bool focused);
  // A window's events as the lifecycle a phone gives the game, so what it does on the way to the
  // background (saving settings, the tracking queue) also happens on a desktop: focus lost or
  // minimised -> focus lost, pause; focus gained or restored -> resume, focus; closed -> focus
  // lost, pause, then Quit.
  static void HandleWindowEvent(WindowEvent event);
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
  // Refresh rate of the display the window is on, in Hz (0: not known); the window system sets it.
  static int refreshRate();
  static void SetRefreshRate(int hz);
};

}  // namespace engine
