/*
 * Holds process-wide application and screen settings, and passes focus, pause and quit on to the
 * current world. Quality, run mode and screen values live in one static AppState, while the rest
 * belongs to World::Current() and has a fallback when there is no world. HandleWindowEvent
 * translates window events into the same setters that other callers use.
 */
#include "platform/engine/app/Application.h"

#include "platform/engine/world/World.h"

namespace engine {

namespace {
struct AppState {
  int qualityLevel = 2;
  RunMode mode = RunMode::HEADLESS;
  int screenWidth = Screen::REFERENCE_WIDTH;
  int screenHeight = Screen::REFERENCE_HEIGHT;
  float dpi = 320.0f;
  int refreshRate = 0;
  int targetFrameRateWithoutWorld = -1;
};
AppState& State() {
  static AppState s;
  return s;
}
}  // namespace

int Application::targetFrameRate() {
  World* w = World::Current();
  return w ? w->time().targetFrameRate : State().targetFrameRateWithoutWorld;
}

// The two values are separate: setting one here leaves the other as it was.
void Application::SetTargetFrameRate(int fps) {
  if (World* w = World::Current())
    w->time().targetFrameRate = fps;
  else
    State().targetFrameRateWithoutWorld = fps;
}

double Application::HeadlessFrameSeconds() {
  int fps = targetFrameRate();
  // Zero or a negative rate, such as the initial -1, gives a step of 1/60 s; a rate of 30 gives
  // 1/30 s.
  return fps > 0 ? 1.0 / fps : 1.0 / 60.0;
}

int Application::qualityLevel() { return State().qualityLevel; }
void Application::SetQualityLevel(int level) { State().qualityLevel = level; }
RunMode Application::runMode() { return State().mode; }
void Application::SetRunMode(RunMode mode) { State().mode = mode; }

void Application::Quit() {
  // Only raises a flag on the world; with no current world the request is dropped.
  if (World* w = World::Current()) w->quitRequested = true;
}

bool Application::isFocused() {
  World* w = World::Current();
  return !w || w->applicationFocused();
}

bool Application::isPaused() {
  World* w = World::Current();
  return w && w->applicationPaused();
}

void Application::SetPaused(bool paused) {
  World* w = World::Current();
  // Only a change is sent on, so FOCUS_LOST followed by MINIMIZED does not pause twice once the
  // world has recorded the first.
  if (w && w->applicationPaused() != paused) w->SendApplicationPause(paused);
}

void Application::SetFocused(bool focused) {
  World* w = World::Current();
  if (w && w->applicationFocused() != focused) w->SendApplicationFocus(focused);
}

void Application::HandleWindowEvent(WindowEvent event) {
  switch (event) {
    case WindowEvent::FOCUS_LOST:
    case WindowEvent::MINIMIZED:
      SetFocused(false);
      SetPaused(true);
      break;
    case WindowEvent::FOCUS_GAINED:
    case WindowEvent::RESTORED:
      SetPaused(false);
      SetFocused(true);
      break;
    case WindowEvent::CLOSE:
      // Focus and pause notices go out before the quit flag is set.
      SetFocused(false);
      SetPaused(true);
      Quit();
      break;
  }
}

int Screen::width() { return State().screenWidth; }
int Screen::height() { return State().screenHeight; }
float Screen::dpi() { return State().dpi; }
void Screen::SetSize(int w, int h, float dpi) {
  State().screenWidth = w;
  State().screenHeight = h;
  State().dpi = dpi;
}

int Screen::refreshRate() { return State().refreshRate; }
void Screen::SetRefreshRate(int hz) { State().refreshRate = hz > 0 ? hz : 0; }

}  // namespace engine
