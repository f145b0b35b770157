// CPU time of windowed play: the whole game (offline, the bots playing) in a real window for a
// stretch of real time, once paced as the game paces it (never faster than the display) and once
// with the pacing lifted (as if the display refreshed a million times a second), which is how the
// loop ran before it waited for the display. Needs a display: `xvfb-run -s "-screen 0 800x1400x24"
// build/bench/window_bench [SECONDS]` (10 by default). Prints frames, frames per second and the
// process's CPU seconds (all threads, the GL driver's included) for each.
#include <sys/resource.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/autoplay/AutoplayRun.h"
#include "app/boot/GameSetup.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/app/Options.h"
#include "platform/engine/app/RunLoop.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/time/Clock.h"
#include "platform/engine/world/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Paths.h"
#include "platform/store/Preferences.h"

namespace {

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Ends the run after its stretch of real time; with `unpaced` keeps the display's rate out of the way.
class Stopwatch : public engine::System {
 public:
  Stopwatch(double seconds, bool unpaced) : seconds_(seconds), unpaced_(unpaced) {}
  void OnRender(engine::World& world) override {
    if (unpaced_) engine::Screen::SetRefreshRate(1000000);
    ++frames;
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count() >= seconds_)
      world.quitRequested = true;
  }
  long long frames = 0;

 private:
  double seconds_;
  bool unpaced_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

void Run(const char* label, double seconds, bool unpaced) {
  const auto dir = std::filesystem::temp_directory_path() / ("loolevels-window-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::vector<std::string> args = {"--autoplay", "--offline", "--data-dir", dir.string()};
  engine::Options options = engine::ParseOptions(args).options;
  options.ResolveDefaults(true, 1);
  engine::Application::SetRunMode(options.mode);
  engine::store::SetDataDirectory(options.dataDir);
  engine::store::PreferenceStore::ReopenShared();
  const double cpu0 = CpuSeconds();
  const auto t0 = std::chrono::steady_clock::now();
  long long frames = 0;
  {
    engine::World world(std::make_unique<engine::SystemClock>());
    engine::InstallRenderSystems(world, options);
    if (!Brivolt::RegisterGame(world, options)) return;
    Autoplay::InstallRun(world, options);
    auto* watch = world.AddSystem<Stopwatch>(seconds, unpaced);
    engine::RunLoop(world, options, Brivolt::FIRST_SCENE);
    frames = watch->frames;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%-8s %7lld frames  %6.1f fps  %6.2f s CPU over %5.2f s\n", label, frames, frames / wall,
              CpuSeconds() - cpu0, wall);
  std::filesystem::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
  if (!engine::HasDisplay()) {
    std::fprintf(stderr, "window_bench: needs a display (run it under xvfb-run)\n");
    return 2;
  }
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  // The source tree's content/ (the bench runs from the build tree).
  engine::store::SetAssetDirectory(std::filesystem::path(__FILE__).parent_path().parent_path() / "content");
  engine::Log::SetStderrEnabled(false);
  // Unpaced first: the first run also pays the one-time costs (shaders, glyphs, clips).
  Run("unpaced", seconds, true);
  Run("paced", seconds, false);
  return 0;
}
