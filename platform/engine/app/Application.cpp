#include "platform/engine/app/Application.h"

#include "platform/engine/world/World.h"

namespace engine {

namespace {
struct AppState {
  int qualityLevel = 2;
  RunMode mode = RunMode::HEADLESS;
  bool focused = true;
  bool paused = false;
  int screenWidth = Screen::REFERENCE_WIDTH;
  int screenHeight = Screen::REFERENCE_HEIGHT;
  float dpi = 320.0f;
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

void Application::SetTargetFrameRate(int fps) {
  if (World* w = World::Current())
    w->time().targetFrameRate = fps;
  else
    State().targetFrameRateWithoutWorld = fps;
}

double Application::HeadlessFrameSeconds() {
  int fps = targetFrameRate();
  return fps > 0 ? 1.0 / fps : 1.0 / 60.0;
}

int Application::qualityLevel() { return State().qualityLevel; }
void Application::SetQualityLevel(int level) { State().qualityLevel = level; }
RunMode Application::runMode() { return State().mode; }
void Application::SetRunMode(RunMode mode) { State().mode = mode; }

void Application::Quit() {
  if (World* w = World::Current()) w->quitRequested = true;
}

bool Application::isFocused() { return State().focused; }
bool Application::isPaused() { return State().paused; }

void Application::SetPaused(bool paused) {
  if (State().paused == paused) return;
  State().paused = paused;
  if (World* w = World::Current()) w->SendApplicationPause(paused);
}

void Application::SetFocused(bool focused) {
  if (State().focused == focused) return;
  State().focused = focused;
  if (World* w = World::Current()) w->SendApplicationFocus(focused);
}

int Screen::width() { return State().screenWidth; }
int Screen::height() { return State().screenHeight; }
float Screen::dpi() { return State().dpi; }
void Screen::SetSize(int w, int h, float dpi) {
  State().screenWidth = w;
  State().screenHeight = h;
  State().dpi = dpi;
}

}  // namespace engine
