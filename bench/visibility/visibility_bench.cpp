// Sight queries per second on generated floor plans of 10, 50 and 200 boxes: the BSP walk of the
// bathroom-run guards, side by side with CGAL's Triangular_expansion_visibility_2 (exact
// constructions) on the same plans and viewers when CGAL is available.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "games/BathroomRunGame/sight/VisibilityChecker.h"

#ifdef LOOLEVELS_HAVE_CGAL
#include <CGAL/Arr_naive_point_location.h>
#include <CGAL/Arr_segment_traits_2.h>
#include <CGAL/Arrangement_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Triangular_expansion_visibility_2.h>
#endif

using BathroomRunGame::VisibilityChecker;
using BathroomRunGame::VisibleArc;
using engine::Vector2;

namespace {

constexpr float ROOM = 100.0f;
constexpr int VIEWERS = 256;
const int OBSTACLE_COUNTS[] = {10, 50, 200};

// Randomly turned boxes of side 1 to 4 whose circumcircles keep 0.5 apart, and viewers on free
// floor outside every circumcircle; fixed seed per size.
struct Plan {
  std::vector<std::vector<Vector2>> boxes;
  std::vector<Vector2> viewers;
};

// Builds the plan for a count on first request and keeps it, so both engines and every repetition
// measure the same boxes and viewers. The returned reference stays valid because inserting into a
// std::map moves no existing entries.
const Plan& PlanOf(int obstacles) {
  static std::map<int, Plan> plans;
  auto it = plans.find(obstacles);
  if (it != plans.end()) return it->second;
  Plan plan;
  std::mt19937 rng(1000u + static_cast<unsigned>(obstacles));
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<std::pair<Vector2, float>> circles;
  while (static_cast<int>(plan.boxes.size()) < obstacles) {
    const float w = 1.0f + 3.0f * unit(rng), h = 1.0f + 3.0f * unit(rng);
    // Half the diagonal: a 3 by 4 box gives r = 2.5, and a circle of that radius contains the box
    // at whatever angle it is turned.
    const float r = 0.5f * std::sqrt(w * w + h * h);
    // Keeps the circle at least 1 from the room's walls: with r = 2.5 each coordinate falls
    // between 3.5 and 96.5.
    const Vector2 c(r + 1.0f + unit(rng) * (ROOM - 2 * r - 2.0f), r + 1.0f + unit(rng) * (ROOM - 2 * r - 2.0f));
    bool clear = true;
    // Two boxes with r = 2.5 need centres more than 5.5 apart. A failed draw is dropped and
    // another is tried, with no limit on attempts, so the count must leave room in the plan.
    for (const auto& [oc, orad] : circles) clear = clear && Vector2::Distance(c, oc) > r + orad + 0.5f;
    if (!clear) continue;
    circles.emplace_back(c, r);
    const float a = unit(rng) * 6.2831853f;
    const Vector2 u(std::cos(a), std::sin(a)), v(-u.y, u.x);
    plan.boxes.push_back({c - u * (w / 2) - v * (h / 2), c + u * (w / 2) - v * (h / 2), c + u * (w / 2) + v * (h / 2),
                          c - u * (w / 2) + v * (h / 2)});
  }
  while (static_cast<int>(plan.viewers.size()) < VIEWERS) {
    const Vector2 p(0.5f + unit(rng) * (ROOM - 1.0f), 0.5f + unit(rng) * (ROOM - 1.0f));
    bool clear = true;
    // The margin keeps a viewer off box edges, which lets point location in the CGAL benchmark
    // find a face rather than an edge or vertex.
    for (const auto& [oc, orad] : circles) clear = clear && Vector2::Distance(p, oc) > orad + 0.05f;
    if (clear) plan.viewers.push_back(p);
  }
  return plans.emplace(obstacles, std::move(plan)).first->second;
}

// Times the GetVisibility queries and not the set-up: adding the boxes and finalizing happen
// before the state loop starts the timer.
void BM_BspVisibility(benchmark::State& state) {
  const Plan& plan = PlanOf(static_cast<int>(state.range(0)));
  VisibilityChecker checker(ROOM, ROOM);
  for (const auto& box : plan.boxes) checker.AddPolygon(box);
  checker.SetupFinalize();
  std::vector<VisibleArc> arcs;
  size_t i = 0;
  size_t arcCount = 0;
  for (auto _ : state) {
    checker.GetVisibility(plan.viewers[i], arcs);
    benchmark::DoNotOptimize(arcs.data());
    arcCount += arcs.size();
    i = (i + 1) % plan.viewers.size();
  }
  state.counters["queries/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["arcs/query"] = static_cast<double>(arcCount) / static_cast<double>(state.iterations());
}

#ifdef LOOLEVELS_HAVE_CGAL
using Kernel = CGAL::Exact_predicates_exact_constructions_kernel;
using Traits = CGAL::Arr_segment_traits_2<Kernel>;
using Arrangement = CGAL::Arrangement_2<Traits>;
using Visibility = CGAL::Triangular_expansion_visibility_2<Arrangement, CGAL::Tag_false>;

void BM_CgalVisibility(benchmark::State& state) {
  const Plan& plan = PlanOf(static_cast<int>(state.range(0)));
  std::vector<Traits::X_monotone_curve_2> walls;
  auto addOutline = [&](const std::vector<Vector2>& outline) {
    for (size_t k = 0; k < outline.size(); ++k) {
      const Vector2 a = outline[k], b = outline[(k + 1) % outline.size()];
      walls.emplace_back(Kernel::Point_2(a.x, a.y), Kernel::Point_2(b.x, b.y));
    }
  };
  for (const auto& box : plan.boxes) addOutline(box);
  // The room's walls bound the view; without them the viewers would stand in the arrangement's
  // unbounded face.
  addOutline({{0, 0}, {0, ROOM}, {ROOM, ROOM}, {ROOM, 0}});
  Arrangement env;
  // This insertion requires segments that meet only at endpoints, which the gaps between
  // circumcircles and the distance to the walls guarantee.
  CGAL::insert_non_intersecting_curves(env, walls.begin(), walls.end());

  // Every viewer stands in the room's one face with holes; locating it is set-up, not query.
  CGAL::Arr_naive_point_location<Arrangement> locator(env);
  std::vector<Kernel::Point_2> queries;
  std::vector<Arrangement::Face_const_handle> faces;
  for (const Vector2& p : plan.viewers) {
    queries.emplace_back(p.x, p.y);
    const auto where = locator.locate(queries.back());
    // locate returns a variant of vertex, edge or face handles; the pointer is null unless the
    // point lies inside a face.
    const Arrangement::Face_const_handle* face = boost::get<Arrangement::Face_const_handle>(&where);
    if (face == nullptr) {
      state.SkipWithError("viewer not inside a face");
      return;
    }
    faces.push_back(*face);
  }
  Visibility visibility(env);
  Arrangement out;
  visibility.compute_visibility(queries[0], faces[0], out);  // builds the triangulation
  size_t i = 0;
  for (auto _ : state) {
    out.clear();
    visibility.compute_visibility(queries[i], faces[i], out);
    benchmark::DoNotOptimize(out.number_of_edges());
    i = (i + 1) % queries.size();
  }
  state.counters["queries/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
#endif

// Console output as usual, plus the per-query real time of each benchmark's fastest repetition
// (the least disturbed by other work on the machine) for the closing table.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Only the "min" aggregate registered in Repeated feeds the table; the other aggregates
      // still reach the console through the base class call below.
      if (run.error_occurred || run.run_type != Run::RT_Aggregate || run.aggregate_name != "min") continue;
      const std::string name = run.run_name.function_name + "/" + run.run_name.args;
      const size_t slash = name.find('/');
      if (slash == std::string::npos) continue;
      // The benchmark's single argument is the obstacle count: "BM_BspVisibility/50" yields 50.
      const int obstacles = std::stoi(name.substr(slash + 1));
      // Converts from the run's unit to microseconds by the ratio of units per second: 2500 ns
      // becomes 2500 * 1e6 / 1e9 = 2.5.
      const double us = run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond) /
                        benchmark::GetTimeUnitMultiplier(run.time_unit);
      (name.rfind("BM_Bsp", 0) == 0 ? ours : cgal)[obstacles] = us;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintTable() const {
    std::printf("\nobstacles | BSP us/query | BSP queries/s | CGAL us/query | CGAL queries/s | CGAL/BSP\n");
    for (int n : OBSTACLE_COUNTS) {
      const auto o = ours.find(n);
      const auto c = cgal.find(n);
      // A size without a BSP figure, for instance one excluded by a benchmark filter, gets no row
      // even if CGAL was measured.
      if (o == ours.end()) continue;
      if (c == cgal.end()) {
        std::printf("%9d | %12.2f | %13.0f | %13s | %14s | %8s\n", n, o->second, 1e6 / o->second, "-", "-", "-");
      } else {
        // With 2.5 us against 50 us this prints 400000 and 20000 queries/s and a ratio of 20.0x;
        // above 1 the BSP walk is faster.
        std::printf("%9d | %12.2f | %13.0f | %13.2f | %14.0f | %7.1fx\n", n, o->second, 1e6 / o->second, c->second,
                    1e6 / c->second, c->second / o->second);
      }
    }
  }

 private:
  std::map<int, double> ours, cgal;
};

void Repeated(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
  // ReportRuns looks for this statistic by the name "min", so both strings must change together.
  // The vector holds one value per repetition.
  b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

}  // namespace

int main(int argc, char** argv) {
  for (int n : OBSTACLE_COUNTS) {
    Repeated(benchmark::RegisterBenchmark("BM_BspVisibility", BM_BspVisibility)->Arg(n));
#ifdef LOOLEVELS_HAVE_CGAL
    Repeated(benchmark::RegisterBenchmark("BM_CgalVisibility", BM_CgalVisibility)->Arg(n));
#endif
  }
  benchmark::Initialize(&argc, argv);
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
#ifndef LOOLEVELS_HAVE_CGAL
  std::printf("\n(CGAL not found at build time: install libcgal-dev to compare)\n");
#endif
  // The maps are filled while the benchmarks run, so the table can only be printed afterwards.
  reporter.PrintTable();
  benchmark::Shutdown();
  return 0;
}
