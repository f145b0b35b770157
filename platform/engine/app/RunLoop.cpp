#include "platform/engine/app/RunLoop.h"

#include <chrono>
#include <thread>

#include "platform/engine/app/Application.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/world/World.h"

namespace engine {

double WindowFrameSeconds(int targetFrameRate, int refreshRate) {
  const int display = refreshRate > 0 ? refreshRate : 60;
  const int fps = targetFrameRate > 0 && targetFrameRate < display ? targetFrameRate : display;
  return 1.0 / fps;
}

int RunLoop(World& world, const Options& options, const std::string& firstScene) {
  world.MakeCurrent();
  if (!SceneManager::IsRegistered(firstScene)) {
    Log::Warning("RunLoop: no scene '" + firstScene + "' registered; starting an empty placeholder");
    SceneManager::RegisterScene(firstScene, [](Scene) { GameObject::Create("Placeholder"); });
  }
  SceneManager::LoadScene(firstScene, LoadSceneMode::SINGLE);

  const bool realTime = options.mode == RunMode::WINDOW && !world.clock().IsVirtual();
  using Clock = std::chrono::steady_clock;
  auto nextFrame = Clock::now();
  for (long long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    if (realTime) {
      world.Step();
      double seconds = WindowFrameSeconds(world.time().targetFrameRate, Screen::refreshRate());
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
