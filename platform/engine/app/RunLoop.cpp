/*
 * Steps a world frame by frame until it asks to quit or the frame count is reached. Both loops
 * make the world current, load the first scene and then choose between real time and a fixed step.
 * RunLoop blocks and paces real-time frames by sleeping; under Emscripten the browser calls
 * BrowserFrame instead, with the state kept in a heap-held BrowserLoop.
 */
#include "platform/engine/app/RunLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/engine/app/Application.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/world/World.h"

namespace engine {

// The lower of the two rates wins: target 30 on a 60 Hz display gives 1/30 s, target 120 gives
// 1/60 s, and an unset target on 144 Hz gives 1/144 s. fps is at least 1, so the division is
// defined.
double WindowFrameSeconds(int targetFrameRate, int refreshRate) {
  const int display = refreshRate > 0 ? refreshRate : 60;
  const int fps = targetFrameRate > 0 && targetFrameRate < display ? targetFrameRate : display;
  return 1.0 / fps;
}

namespace {

// An unknown name is registered before loading, so LoadScene finds a scene under it either way.
void LoadFirstScene(const std::string& firstScene) {
  if (!SceneManager::IsRegistered(firstScene)) {
    Log::Warning("RunLoop: no scene '" + firstScene + "' registered; starting an empty placeholder");
    SceneManager::RegisterScene(firstScene, [](Scene) { GameObject::Create("Placeholder"); });
  }
  SceneManager::LoadScene(firstScene, LoadSceneMode::SINGLE);
}

#ifdef __EMSCRIPTEN__
struct BrowserLoop {
  std::unique_ptr<World> world;
  Options options;
  LoopFinish finish;
  long long frame = 0;
  bool realTime = false;
  std::vector<double> frameMs;  // the game's own work per frame, for the closing line
};

// "web frames: N, median X ms, p99 Y ms": what one frame of the game costs in this browser.
void LogFrameCosts(std::vector<double> ms) {
  // Needed before the code below, where size() - 1 and back() require at least one sample.
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  // Nearest sample to quantile q in the sorted list: with 200 samples the median is index 100 and
  // p99 index 197.
  auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * (ms.size() - 1) + 0.5))]; };
  char line[128];
  std::snprintf(line, sizeof line, "web frames: %zu, median %.2f ms, p99 %.2f ms, max %.2f ms", ms.size(), at(0.5),
                at(0.99), ms.back());
  Log::Important(line);
}

void BrowserFrame(void* arg) {
  auto* loop = static_cast<BrowserLoop*>(arg);
  World& world = *loop->world;
  const double start = emscripten_get_now();
  if (loop->realTime)
    world.Step();
  else
    world.Step(Application::HeadlessFrameSeconds());
  loop->frameMs.push_back(emscripten_get_now() - start);
  ++loop->frame;
  // Tested after the step, so the frame that requests the quit is completed and counted.
  if (world.quitRequested || (loop->options.frames >= 0 && loop->frame >= loop->options.frames)) {
    // Cancelled before finish runs, so no further callback steps the world and finish is called
    // once.
    emscripten_cancel_main_loop();
    LogFrameCosts(std::move(loop->frameMs));
    const int status = loop->finish ? loop->finish(world, loop->options, 0) : 0;
    Log::Important("RunLoop: the game ended with status " + std::to_string(status));
  }
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
void RunLoopInBrowser(std::unique_ptr<World> world, const Options& options, const std::string& firstScene,
                      LoopFinish finish) {
  world->MakeCurrent();
  LoadFirstScene(firstScene);
  // Lives as long as the page: the browser calls back into it every frame.
  auto* loop = new BrowserLoop{std::move(world), options, std::move(finish)};
  // Reads through loop->world because the world parameter has been moved from.
  loop->realTime = options.mode == RunMode::WINDOW && !loop->world->clock().IsVirtual();
  // A rate of 0 follows the browser's own animation frames; false makes the call return instead of
  // simulating an endless loop.
  emscripten_set_main_loop_arg(&BrowserFrame, loop, 0, false);
}
#endif

int RunLoop(World& world, const Options& options, const std::string& firstScene) {
  world.MakeCurrent();
  LoadFirstScene(firstScene);

  // A window run whose clock is virtual takes the fixed-step path too, without sleeping.
  const bool realTime = options.mode == RunMode::WINDOW && !world.clock().IsVirtual();
  using Clock = std::chrono::steady_clock;
  auto nextFrame = Clock::now();
  for (long long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    if (realTime) {
      world.Step();
      // Read again each frame, so a changed target or display rate applies from the next wait.
      double seconds = WindowFrameSeconds(world.time().targetFrameRate, Screen::refreshRate());
      // Advances from the previous deadline, not from now, so a sleep that overruns slightly
      // shortens the next wait instead of slowing the whole run.
      nextFrame += std::chrono::nanoseconds(static_cast<long long>(seconds * 1e9));
      auto now = Clock::now();
      if (nextFrame > now)
        std::this_thread::sleep_until(nextFrame);
      else
        nextFrame = now;  // late: do not try to catch up
    } else {
      world.Step(Application::HeadlessFrameSeconds());
    }
    if (world.quitRequested) break;
  }
  return 0;
}

}  // namespace engine
