// bench/soak: `loolevels --headless --autoplay --offline --repeat N` in this process, on a fresh data
// directory. Prints the resident memory after each pass through the play order, its growth over
// 500 level switches counted from the second pass (the first fills the caches) or, offline, from
// when the queue of unsent events reaches its cap (it fills by design),
// and the error lines other than the documented ones (the configuration record the start-up writes
// at error level, a country the locale does not name, a drop's trigger line, the crumb levels'
// "Game end" and "Will win bro").
// Targets: growth <= 1 MB, no other error line.
//
//   soak [--passes N] [--switches S]   N passes (default 20), growth over S switches (default 500)
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/AutoplayDriver.h"
#include "app/autoplay/AutoplayRun.h"
#include "app/boot/GameSetup.h"
#include "platform/engine/Random.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/app/Options.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/engine/time/Clock.h"
#include "platform/engine/world/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/AsyncReader.h"
#include "platform/store/Paths.h"
#include "services/tracking/TrackingManager.h"

namespace {

constexpr long TARGET_GROWTH_KB = 1024;

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Bytes the allocator has handed out and not had back: growth here is live data, not fragmentation.
double HeapInUseMb() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

bool Documented(std::string_view line) {
  auto has = [line](std::string_view s) { return line.find(s) != std::string_view::npos; };
  return line.rfind("{\"cfgId\":", 0) == 0 || (has("[DeviceInfo]") && has("names no country")) ||
         line.rfind("-----", 0) == 0 || line == "Game end" || line == "Will win bro";
}

// Counts error lines; keeps each undocumented text once (bounded, so it cannot grow the process).
class ErrorCounter final : public engine::LogSink {
 public:
  void Write(engine::LogLevel level, std::string_view line) override {
    if (level != engine::LogLevel::ERROR) return;
    ++errors;
    if (Documented(line)) return;
    ++undocumented;
    if (seen.size() < 40 || seen.count(std::string(line))) ++seen[std::string(line)];
  }
  long errors = 0, undocumented = 0;
  std::map<std::string, long> seen;
};

}  // namespace

int main(int argc, char** argv) {
  int passes = 20, span = 500;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--passes" && i + 1 < argc) passes = std::atoi(argv[++i]);
    else if (a == "--switches" && i + 1 < argc) span = std::atoi(argv[++i]);
    else {
      std::fprintf(stderr, "usage: soak [--passes N] [--switches S]\n");
      return 2;
    }
  }
  if (passes < 1 || span < 1) return 2;
  engine::Log::SetStderrEnabled(std::getenv("SOAK_LOG") != nullptr);
  ErrorCounter counter;
  engine::Log::AddSink(&counter);
  engine::store::SetAssetDirectory(LOOLEVELS_BENCH_CONTENT_DIR);
  const auto dir = std::filesystem::temp_directory_path() / ("loolevels-soak-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);

  const std::vector<std::string> args = {"--headless", "--autoplay", "--offline", "--repeat",
                                         std::to_string(passes), "--data-dir", dir.string()};
  engine::Options options = engine::ParseOptions(args).options;
  options.ResolveDefaults(false, 1);
  engine::Application::SetRunMode(options.mode);
  engine::store::SetDataDirectory(options.dataDir);
  Autoplay::PrepareRun(options, args);
  engine::World world(std::make_unique<engine::VirtualClock>());
  engine::ApplySeed(options.seed);
  engine::InstallRenderSystems(world, options);
  if (!Brivolt::RegisterGame(world, options) || !Autoplay::InstallRun(world, options)) {
    std::fprintf(stderr, "soak: the game did not start\n");
    return 1;
  }
  auto* driver = world.GetSystem<Autoplay::AutoplayDriver>();
  world.MakeCurrent();
  engine::SceneManager::LoadScene(Brivolt::FIRST_SCENE, engine::LoadSceneMode::SINGLE);

  std::vector<long> atSwitch;  // resident memory when each level after the first began
  struct PassEnd {
    size_t switches;
    long residentKb;
  };
  std::vector<PassEnd> passEnds;  // the same moment of every pass: its last level just won
  size_t queueFullAt = 0;      // the first switch with the offline event queue at its cap (0: never)
  int levelsStarted = 0, passesSeen = 0, perPass = 0;
  bool wasRunning = false;
  std::printf("pass  levels  resident MB  heap in use MB  queued events\n");
  for (long long frame = 0; frame < 400000000LL && !world.quitRequested; ++frame) {
    world.Step(engine::Application::HeadlessFrameSeconds());
    const bool running = driver->RunningLevel() != nullptr;
    if (running && !wasRunning && ++levelsStarted > 1) {
      atSwitch.push_back(ResidentKb());
      Brivolt::TrackingManager* tracking = Brivolt::TrackingManager::Instance();
      if (!queueFullAt && tracking && tracking->Queue().size() >= Brivolt::TrackingManager::MAX_QUEUE)
        queueFullAt = atSwitch.size();
    }
    wasRunning = running;
    if (driver->PassesDone() > passesSeen) {
      passesSeen = driver->PassesDone();
      if (passesSeen == 1) perPass = levelsStarted;
      passEnds.push_back({atSwitch.size(), ResidentKb()});
      Brivolt::TrackingManager* tracking = Brivolt::TrackingManager::Instance();
      std::printf("%4d  %6d  %11.1f  %14.2f  %6zu + %zu\n", passesSeen, levelsStarted, ResidentKb() / 1024.0,
                  HeapInUseMb(), tracking ? tracking->Queue().size() : 0, tracking ? tracking->XPromoQueue().size() : 0);
      std::fflush(stdout);
    }
  }
  const int exitCode = Autoplay::FinishRun(world, options, 0);
  engine::Log::RemoveSink(&counter);
  std::filesystem::remove_all(dir);

  std::printf("levels played %d, switches %zu, passes %d of %d, autoplay exit %d\n", levelsStarted, atSwitch.size(),
              passesSeen, passes, exitCode);
  // Offline, unsent events are kept up to the queue's cap: a bounded store filling up, not a leak.
  // The window starts at the first pass end after the second pass began and after the queue was
  // full; memory is compared between pass ends (the same moment of the cycle: a level's transient
  // allocations would otherwise blur the figure by a megabyte).
  const size_t start = std::max(static_cast<size_t>(perPass > 0 ? perPass - 1 : 0), queueFullAt);
  std::printf("the offline event queue reached its cap of %zu %s\n", Brivolt::TrackingManager::MAX_QUEUE,
              queueFullAt ? ("at switch " + std::to_string(queueFullAt)).c_str() : "never");
  const PassEnd* first = nullptr;
  const PassEnd* last = nullptr;
  for (const PassEnd& p : passEnds) {
    if (!first && p.switches >= start) first = &p;
    if (first && p.switches >= first->switches + static_cast<size_t>(span)) {
      last = &p;
      break;
    }
  }
  if (first && !last && &passEnds.back() != first) last = &passEnds.back();
  if (first && last) {
    const size_t over = last->switches - first->switches;
    const long growth = last->residentKb - first->residentKb;
    std::printf("resident growth over %zu switches (pass ends at switch %zu and %zu): %+.2f MB  [target <= %.0f MB "
                "over %d: %s]\n",
                over, first->switches, last->switches, growth / 1024.0, TARGET_GROWTH_KB / 1024.0, span,
                growth > TARGET_GROWTH_KB             ? "OVER"
                : over >= static_cast<size_t>(span) ? "ok"
                                                    : "ok over fewer switches (more --passes)");
  }
  std::printf("error lines %ld, beyond the documented ones %ld  [target 0: %s]\n", counter.errors,
              counter.undocumented, counter.undocumented == 0 ? "ok" : "OVER");
  for (const auto& [text, n] : counter.seen) std::printf("  %6ld x %s\n", n, text.c_str());
  return exitCode;
}
