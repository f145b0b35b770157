// Mini-game levels headless under their bots: CPU time of one frame (the bot's input and the
// world's step), median and 99th percentile over the whole won run; and the cost of one brush
// stamp of 32x32 texels on the painting canvas.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "games/common/BotRunner.h"
#include "games/common/LevelRegistry.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/paint/PaintCanvas.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/ui/EventSystem.h"
#include "platform/store/Paths.h"

namespace {

// Counts only the time this thread spends on a CPU, so sleeping and the work of other threads stay
// out of the frame figures.
double ThreadCpuMicros() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

// Each level benchmark calls this, but the static flag lets the asset directory, logging and level
// registration be set up just once per process.
void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  // The source tree's content/ (the bench runs from the build tree).
  std::filesystem::path content = std::filesystem::path(__FILE__).parent_path().parent_path() / "content";
  // Without a levels folder there, the asset directory is left as it was.
  if (std::filesystem::exists(content / "levels")) engine::store::SetAssetDirectory(content);
  engine::Log::SetStderrEnabled(false);
  LooGames::RegisterLevels();
}

void LevelUnderBot(benchmark::State& state, const char* level) {
  Setup();
  // Samples of all iterations go into this one vector, so the quantiles cover the runs together,
  // not one run each.
  std::vector<double> frames;
  bool won = true;
  for (auto _ : state) {
    engine::TestWorld tw;
    tw.world().AddSystem<engine::EventSystem>();
    // The first sample runs from here to the first callback, so it also holds whatever
    // RunLevelWithBot does before that. Building the world comes earlier and is left out.
    double last = ThreadCpuMicros();
    auto r = LooGames::RunLevelWithBot(tw, level, 20000, [&](int) {
      double now = ThreadCpuMicros();
      frames.push_back(now - last);
      last = now;
    });
    // One lost run is enough to report the level as not won.
    won = won && r.won;
  }
  std::sort(frames.begin(), frames.end());
  // Needs the sorted frames. The index is q * n rounded down: 200 frames at q 0.5 give index 100,
  // the 101st smallest. The cap holds q = 1 to the last frame, and no frames at all give 0.
  auto at = [&](double q) {
    return frames.empty() ? 0.0 : frames[std::min(frames.size() - 1, size_t(q * frames.size()))];
  };
  // Frames per run, as the vector holds every iteration. The printed line divides in integers and
  // drops the fraction that this counter keeps.
  state.counters["frames"] = static_cast<double>(frames.size()) / state.iterations();
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["won"] = won ? 1 : 0;
  std::printf("%-14s frames %6zu  median %7.2f us  p99 %7.2f us  %s\n", level, frames.size() / state.iterations(),
              at(0.5), at(0.99), won ? "won" : "NOT WON");
}

void BrushStamp32(benchmark::State& state) {
  engine::TestWorld tw;
  auto* go = engine::GameObject::Create("Item");
  go->AddComponent<engine::MeshFilter>()->mesh = engine::MeshFactory::Quad(2, 2);
  go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create());
  auto* canvas = go->AddComponent<engine::paint::PaintCanvas>();
  canvas->width = canvas->height = 256;
  canvas->fill = engine::Color(0.4f, 0.3f, 0.2f, 1.0f);
  tw.Step();
  engine::paint::Brush brush;
  // The scale is the brush's share of the canvas: 32 / 256 = 0.125.
  brush.scale = 32.0f / 256.0f;
  const bool erase = state.range(0) != 0;
  int k = 0;
  for (auto _ : state) {
    // Scatters the stamps in a fixed, repeatable order with both coordinates between 0.1 and 0.9.
    // For k = 1, u is 0.1 + 0.8 * 0.37 = 0.396. As 101 and 97 are coprime, a position comes back
    // only after 101 * 97 = 9797 stamps.
    float u = 0.1f + 0.8f * ((k * 37) % 101) / 100.0f, v = 0.1f + 0.8f * ((k * 53) % 97) / 96.0f;
    benchmark::DoNotOptimize(canvas->PaintUVDirect(&brush, {u, v}, erase));
    ++k;
  }
  state.counters["texels"] = brush.TexelSize(256) * brush.TexelSize(256);
}

}  // namespace

// A fixed count of three stops the library from choosing its own number of iterations for a whole
// level run.
BENCHMARK_CAPTURE(LevelUnderBot, CleanToilet_1, "CleanToilet_1")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LevelUnderBot, CleanToilet_2, "CleanToilet_2")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LevelUnderBot, CleanToilet_3, "CleanToilet_3")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LevelUnderBot, PoopFall_1, "PoopFall_1")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LevelUnderBot, PoopFall_2, "PoopFall_2")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LevelUnderBot, PoopFall_3, "PoopFall_3")->Iterations(3)->Unit(benchmark::kMillisecond);
// Argument 1 measures erasing and 0 the opposite mode, through the range(0) test in BrushStamp32.
BENCHMARK(BrushStamp32)->Arg(1)->Arg(0)->ArgName("erase");

BENCHMARK_MAIN();
