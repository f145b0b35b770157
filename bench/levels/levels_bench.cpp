// bench/levels: every level of the build under its bot, headless on the virtual clock.
//
// Prints one row per level (frames from begin to end, main-thread CPU per frame median and p99,
// the process's peak resident memory after it) and the start-up figures in real time: process
// start (main) to the first running level, and one level switch (load request to running).
// Targets: p99 <= 1 ms per frame, start-up <= 150 ms, switch <= 50 ms, peak RSS <= 200 MB.
//
//   levels [--frames N] [SCENE ...]     (default: every registered level in registration order)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/levels/LevelMeasure.h"
#include "games/common/LevelRegistry.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/render/ui/EventSystem.h"
#include "platform/store/AsyncReader.h"
#include "platform/store/Paths.h"

namespace {
constexpr double TARGET_P99_MS = 1.0, TARGET_BOOT_MS = 150.0, TARGET_SWITCH_MS = 50.0;
constexpr long TARGET_RSS_KB = 200 * 1024;

const char* Mark(bool ok) { return ok ? "ok" : "OVER"; }
}  // namespace

int main(int argc, char** argv) {
  const double processStart = bench_levels::WallMs();
  int maxFrames = 20000;
  std::vector<std::string> scenes;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc) maxFrames = std::atoi(argv[++i]);
    else scenes.push_back(a);
  }
  engine::Log::SetStderrEnabled(false);
  engine::store::SetAssetDirectory(LOOLEVELS_BENCH_CONTENT_DIR);
  engine::store::SetAsyncReadsImmediate(true);

  engine::TestWorld tw;
  tw.world().AddSystem<engine::EventSystem>();
  LooGames::RegisterLevels();
  if (scenes.empty()) scenes = LooGames::LevelSceneNames();
  if (scenes.empty()) {
    std::fprintf(stderr, "levels: no level scenes are registered\n");
    return 1;
  }

  std::vector<bench_levels::LevelFigures> rows;
  for (const std::string& s : scenes) rows.push_back(bench_levels::PlayLevel(tw, s, maxFrames));
  std::printf("%-16s %4s %7s %10s %10s %10s %10s\n", "level", "won", "frames", "median ms", "p99 ms", "max ms",
              "peak RSS");
  bool allOk = true;
  for (const auto& r : rows) {
    bool ok = r.won && r.p99Ms <= TARGET_P99_MS;
    allOk = allOk && ok;
    std::printf("%-16s %4s %7d %10.3f %10.3f %10.3f %7.1f MB %s\n", r.scene.c_str(), r.won ? "yes" : "no", r.frames,
                r.medianMs, r.p99Ms, r.maxMs, r.peakRssKb / 1024.0, Mark(ok));
  }
  long peak = bench_levels::PeakRssKb();
  double bootMs = rows.front().runningAtMs - processStart;
  std::vector<double> switches;
  std::string worstScene;
  double worst = 0.0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    switches.push_back(rows[i].loadMs);
    if (rows[i].loadMs >= worst) {
      worst = rows[i].loadMs;
      worstScene = rows[i].scene;
    }
  }
  double switchMedian = bench_levels::Quantile(switches, 0.5);
  std::printf("peak RSS over the list: %.1f MB (target %ld MB) %s\n", peak / 1024.0, TARGET_RSS_KB / 1024,
              Mark(peak <= TARGET_RSS_KB));
  std::printf("start-up, process start to the first running level: %.1f ms (target %.0f ms) %s\n", bootMs,
              TARGET_BOOT_MS, Mark(bootMs <= TARGET_BOOT_MS));
  if (!switches.empty())
    std::printf("level switch, load to running: median %.1f ms, worst %.1f ms (%s) (target %.0f ms) %s\n",
                switchMedian, worst, worstScene.c_str(), TARGET_SWITCH_MS, Mark(worst <= TARGET_SWITCH_MS));
  allOk = allOk && peak <= TARGET_RSS_KB && bootMs <= TARGET_BOOT_MS && worst <= TARGET_SWITCH_MS;
  return allOk ? 0 : 1;
}
