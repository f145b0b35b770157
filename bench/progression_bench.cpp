// Level progression costs: spreading the play order of a long configured level list (the main
// thread does it before the first level starts).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/progression/LevelOrder.h"

namespace {

// Each mini-game's levels listed together (the long runs are what spreading has to break up).
void BM_SpreadGroups(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const char* groups[] = {"CleanToilet", "PoopFall", "BathroomRun"};
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(std::string(groups[i * 3 / count]) + "_" + std::to_string(i));
  for (auto _ : state) {
    std::vector<int> indices(count);
    for (int i = 0; i < count; ++i) indices[i] = i;
    Brivolt::LevelOrder::SpreadGroups(indices, names);
    benchmark::DoNotOptimize(indices.data());
  }
}
BENCHMARK(BM_SpreadGroups)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
