// Entry point of the game executable: options, the world, the systems, the first scene, the loop.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayRun.h"
#include "app/boot/GameSetup.h"
#include "games/common/LevelRegistry.h"
#include "platform/audio/AudioWorld.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/app/Options.h"
#include "platform/engine/app/RunLoop.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/engine/world/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Paths.h"
#include "platform/store/Preferences.h"

namespace {

// Systems (window, rendering, physics, audio, network polling, tweens) are added here.
void InstallSystems(engine::World& world, const engine::Options& options) {
  engine::InstallRenderSystems(world, options);  // none of it opens a window or GL headless
  // Sound through the device in a window; headless and offscreen runs keep the silent backend
  // (made on first use), which still times clips on the game clock.
  if (options.mode == engine::RunMode::WINDOW) {
    if (auto backend = engine::CreateSdlMixerAudioBackend()) {
      world.AddSystem<engine::AudioWorldSystem>(std::move(backend));
    } else {
      engine::Log::Warning("No audio device: the game plays silently");
    }
  }
}

std::unique_ptr<engine::Clock> MakeClock(const engine::Options& options) {
  if (options.mode == engine::RunMode::WINDOW) return std::make_unique<engine::SystemClock>();
  // Headless and offscreen frames advance a virtual clock that starts at the real time of day.
  engine::SystemClock real;
  return std::make_unique<engine::VirtualClock>(real.UtcMilliseconds(), real.UtcOffsetMinutes());
}

// However the run ended (frame count, autoplay, window closed) the game leaves as a phone app is
// sent away: paused first, so the settings and the tracking queue are written, then saved.
int FinishRun(engine::World& world, const engine::Options& options, int loopStatus) {
  const int status = Autoplay::FinishRun(world, options, loopStatus);
  engine::Application::SetPaused(true);
  engine::store::PreferenceStore::Shared().SaveIfDirty();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  engine::ParseResult parsed = engine::ParseOptions(argc, argv);
  if (!parsed.ok) {
    std::fprintf(stderr, "loolevels: %s\n", parsed.error.c_str());
    return 2;
  }
  engine::Options options = parsed.options;
  if (options.help) {
    std::fputs(engine::OptionsHelp("loolevels").c_str(), stdout);
    return 0;
  }
  auto clockSeed = static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
  const bool hasDisplay = engine::HasDisplay();
  options.ResolveDefaults(hasDisplay, clockSeed);
  if (options.listScenes) options.mode = engine::RunMode::HEADLESS;  // a list needs no window
  if (!options.modeGiven && !hasDisplay && options.scene.empty() && !options.listScenes) {
    // Nobody can watch or tap: the game plays itself.
    const bool offscreen = options.mode == engine::RunMode::OFFSCREEN;
    std::fprintf(stderr, "loolevels: no display found; playing %s with the bots (--%s --autoplay)\n",
                 offscreen ? "offscreen" : "headless", offscreen ? "offscreen" : "headless");
    options.autoplay = true;
  }
  if (options.mode == engine::RunMode::HEADLESS && !options.screenshotDir.empty())
    std::fprintf(stderr, "loolevels: headless runs draw nothing, so no screenshots go to %s (use --offscreen)\n",
                 options.screenshotDir.c_str());
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!Autoplay::PrepareRun(options, args)) return 2;
  engine::Application::SetRunMode(options.mode);

  if (!options.dataDir.empty()) engine::store::SetDataDirectory(options.dataDir);
  if (!options.assetsDir.empty()) engine::store::SetAssetDirectory(options.assetsDir);

  auto worldOwner = std::make_unique<engine::World>(MakeClock(options));
  engine::World& world = *worldOwner;
  // A virtual clock must not run ahead of the network it waits on.
  world.SetRealTimePacing(world.clock().IsVirtual());
  engine::ApplySeed(options.seed);
  InstallSystems(world, options);
  // Settings, templates, level scenes and the first scene; without settings start-up stops.
  if (!Brivolt::RegisterGame(world, options)) return 1;
  if (options.listScenes) {
    for (const std::string& name : LooGames::LevelSceneNames()) std::printf("%s\n", name.c_str());
    return 0;
  }
  if (!Autoplay::InstallRun(world, options)) return 2;
  const std::string first = options.scene.empty() ? Brivolt::FIRST_SCENE : options.scene;
#ifdef __EMSCRIPTEN__
  // The page's frame callback drives the loop from here on; main returns, the world lives on.
  engine::RunLoopInBrowser(std::move(worldOwner), options, first, &FinishRun);
  return 0;
#else
  return FinishRun(world, options, engine::RunLoop(world, options, first));
#endif
}
