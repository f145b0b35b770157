// bench/levels: every level of the build under its bot, headless on the virtual clock.
//
// Prints one row per level (frames from begin to end, main-thread CPU per frame median and p99,
// the process's peak resident memory after it) and the start-up figures in real time: process
// start (main) to the first running level, and one level switch (load request to running).
// Targets: p99 <= 1 ms per frame, start-up <= 150 ms, switch <= 50 ms, peak RSS <= 200 MB.
//
//   levels [--frames N] [GAME OPTION ...]    the whole game: real start-up, autoplay, offline,
//                                            a fresh data directory (default)
//   levels --scenes [--frames N] [SCENE ...] each level scene alone in one world (no views)
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/levels/GameRun.h"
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
  long long maxFrames = 2000000;
  bool scenesOnly = false;
  std::vector<std::string> rest;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc)
      maxFrames = std::atoll(argv[++i]);
    else if (a == "--scenes")
      scenesOnly = true;
    else
      rest.push_back(a);
  }
  engine::Log::SetStderrEnabled(std::getenv("LEVELS_LOG") != nullptr);
  engine::store::SetAssetDirectory(LOOLEVELS_BENCH_CONTENT_DIR);
  engine::store::SetAsyncReadsImmediate(true);

  std::vector<bench_levels::LevelFigures> rows;
  double bootMs = 0.0;
  std::vector<double> switches;
  std::vector<std::string> switchTo;
  std::filesystem::path dataDir;
  bool autoplayOk = true;
  if (scenesOnly) {
    engine::TestWorld tw;
    tw.world().AddSystem<engine::EventSystem>();
    LooGames::RegisterLevels();
    const std::vector<std::string> known = LooGames::LevelSceneNames();
    std::vector<std::string> scenes;
    // Names may come as separate arguments or as one comma-separated list.
    for (const std::string& arg : rest) {
      for (std::size_t from = 0; from <= arg.size();) {
        const std::size_t comma = std::min(arg.find(',', from), arg.size());
        if (comma > from) scenes.push_back(arg.substr(from, comma - from));
        from = comma + 1;
      }
    }
    if (scenes.empty()) scenes = known;
    for (const std::string& s : scenes) {
      if (std::find(known.begin(), known.end(), s) == known.end()) {
        std::fprintf(stderr, "levels: no level scene named %s (see loolevels --list-scenes)\n", s.c_str());
        return 2;
      }
    }
    for (const std::string& s : scenes) rows.push_back(bench_levels::PlayLevel(tw, s, static_cast<int>(maxFrames)));
    if (!rows.empty()) bootMs = rows.front().runningAtMs - processStart;
    for (std::size_t i = 1; i < rows.size(); ++i) {
      switches.push_back(rows[i].loadMs);
      switchTo.push_back(rows[i].scene);
    }
  } else {
    dataDir = std::filesystem::temp_directory_path() / ("loolevels-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    std::vector<std::string> args = {"--headless", "--autoplay", "--offline", "--data-dir", dataDir.string()};
    args.insert(args.end(), rest.begin(), rest.end());
    bench_levels::GameRunFigures g = bench_levels::RunWholeGame(args, processStart, maxFrames);
    std::filesystem::remove_all(dataDir);
    if (!g.ok) {
      std::fprintf(stderr, "levels: %s\n", g.error.c_str());
      return 1;
    }
    if (g.exitCode != 0) {
      std::printf("the autoplay did not win the whole play order (exit %d)\n", g.exitCode);
      autoplayOk = false;
    }
    rows = g.levels;
    bootMs = g.bootMs;
    switches = g.switchMs;
    switchTo = g.switchTo;
  }
  if (rows.empty()) {
    std::fprintf(stderr, "levels: no level was played\n");
    return 1;
  }

  std::printf("%-16s %4s %7s %10s %10s %10s %10s\n", "level", "won", "frames", "median ms", "p99 ms", "max ms",
              "peak RSS");
  bool allOk = autoplayOk;
  for (const auto& r : rows) {
    bool ok = r.won && r.p99Ms <= TARGET_P99_MS;
    allOk = allOk && ok;
    std::printf("%-16s %4s %7d %10.3f %10.3f %10.3f %7.1f MB %s\n", r.scene.c_str(), r.won ? "yes" : "no", r.frames,
                r.medianMs, r.p99Ms, r.maxMs, r.peakRssKb / 1024.0, Mark(ok));
  }
  long peak = bench_levels::PeakRssKb();
  std::string worstScene;
  double worst = 0.0;
  for (std::size_t i = 0; i < switches.size(); ++i)
    if (switches[i] >= worst) {
      worst = switches[i];
      worstScene = switchTo[i];
    }
  std::printf("peak RSS over the list: %.1f MB (target %ld MB) %s\n", peak / 1024.0, TARGET_RSS_KB / 1024,
              Mark(peak <= TARGET_RSS_KB));
  std::printf("start-up, process start to the first running level: %.1f ms (target %.0f ms) %s\n", bootMs,
              TARGET_BOOT_MS, Mark(bootMs <= TARGET_BOOT_MS));
  if (!switches.empty())
    std::printf("level switch, load to running: median %.1f ms, worst %.1f ms (to %s) over %zu (target %.0f ms) %s\n",
                bench_levels::Quantile(switches, 0.5), worst, worstScene.c_str(), switches.size(), TARGET_SWITCH_MS,
                Mark(worst <= TARGET_SWITCH_MS));
  allOk = allOk && peak <= TARGET_RSS_KB && bootMs <= TARGET_BOOT_MS && worst <= TARGET_SWITCH_MS;
  return allOk ? 0 : 1;
}
