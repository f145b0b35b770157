// Digging sand: 200 capsule cuts (finger strokes, R = 0.2) into a 10x10 grid of pieces. The
// contour subtraction is timed beside Clipper doing the same differences with the same cut
// polygons on its own copy of the pieces; mesh rebuilding is timed on its own.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "framework/contour/ContourCut.h"
#include "framework/contour/ContourMesh.h"

#ifdef LOOLEVELS_HAVE_CLIPPER
#include <clipper.hpp>
#endif

using contour::Contour;
using contour::ContourShape;
using engine::Vector2;

namespace {

constexpr int GRID = 10;
constexpr float SIZE = 7.6f;  // half size of the sand: floor(7.6 / 0.8) + 1 = 10 cells a side
constexpr float R = 0.2f;
constexpr int DIGS = 200;

// One square of sand. The shape's points are relative to position, so digs have to be moved into
// this frame before cutting.
struct Piece {
  Vector2 position;
  ContourShape shape;
};

struct Dig {
  Vector2 from, to;
};

std::vector<Piece> MakePieces() {
  std::vector<Piece> pieces;
  // A cell is 2 * 7.6 / 10 = 1.52 wide. Centres run from 0.76 - 7.6 = -6.84 to 6.84, and with half
  // extents of 0.76 neighbouring pieces share an edge without overlapping.
  const float cell = 2.0f * SIZE / GRID;
  for (int c = 0; c < GRID; ++c) {
    for (int r = 0; r < GRID; ++r) {
      Piece p;
      p.position = Vector2(cell / 2 - SIZE + cell * c, cell / 2 - SIZE + cell * r);
      p.shape.Z = 0.1f;
      p.shape.SetRectangle(Vector2(cell / 2, cell / 2));
      pieces.push_back(std::move(p));
    }
  }
  return pieces;
}

// Ten strokes of twenty moves, each move a capsule from the last dig point.
std::vector<Dig> MakeDigs() {
  // The fixed seed gives both subtraction benchmarks the same strokes, and repeats them from run
  // to run with the same standard library.
  std::mt19937 rng(7u);
  std::uniform_real_distribution<float> start(-SIZE * 0.9f, SIZE * 0.9f), turn(-0.6f, 0.6f), step(0.05f, 0.4f);
  std::vector<Dig> digs;
  while (static_cast<int>(digs.size()) < DIGS) {
    Vector2 p(contour::Round(start(rng)), contour::Round(start(rng)));
    // Reuses the position range of about -6.84 to 6.84 as radians; that is more than a full turn
    // each way, so a stroke can set off in any direction.
    float heading = start(rng);
    for (int i = 0; i < 20 && static_cast<int>(digs.size()) < DIGS; ++i) {
      heading += turn(rng);
      float s = step(rng);
      Vector2 q(contour::Round(p.x + s * std::cos(heading)), contour::Round(p.y + s * std::sin(heading)));
      digs.push_back({p, q});
      // The next move starts at exactly the rounded point where this one ended, so the capsules of
      // a stroke join without gaps.
      p = q;
    }
  }
  return digs;
}

// Built on the first call and then shared. Cutting changes a piece, so the benchmarks work on
// copies and leave this list whole.
const std::vector<Piece>& InitialPieces() {
  static const std::vector<Piece> pieces = MakePieces();
  return pieces;
}
const std::vector<Dig>& Digs() {
  static const std::vector<Dig> digs = MakeDigs();
  return digs;
}

// The piece's own frame and the box test, as the shape component does them.
bool Touches(const Piece& piece, const Dig& d, Vector2& a, Vector2& b) {
  // a and b are outputs: the dig's ends in the piece's frame, ready for CutCapsule when the test
  // passes.
  a = d.from - piece.position;
  b = d.to - piece.position;
  // The box around both end circles. Ends (0, 0) and (0.3, 0) give (-0.2, -0.2) to (0.5, 0.2).
  Vector2 lo(std::fmin(a.x, b.x) - R, std::fmin(a.y, b.y) - R), hi(std::fmax(a.x, b.x) + R, std::fmax(a.y, b.y) + R);
  return piece.shape.BoxMeets(lo, hi);
}

// Applies every dig to every piece whose box it meets, in order, so later digs cut what earlier
// ones left. Returns the number of CutCapsule calls, whatever they reported. Pass null for changed
// to time the cuts without the cost of copying contours.
int RunDigs(std::vector<Piece>& pieces, std::vector<std::vector<Contour>>* changed) {
  int cuts = 0;
  for (const Dig& d : Digs()) {
    for (Piece& piece : pieces) {
      Vector2 a, b;
      if (!Touches(piece, d, a, b)) continue;
      bool drawn = piece.shape.CutCapsule(a, b, R);
      ++cuts;
      // A copy of the contours as they stand after this cut; the same piece can appear many times,
      // once for each cut that reported a change.
      if (changed && drawn) changed->push_back(piece.shape.points);
    }
  }
  return cuts;
}

void BM_ContourDigs(benchmark::State& state) {
  int cuts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration needs uncut pieces, and the copy is made with the timer paused. They are
    // freed at the end of the loop body, with the timer running, as in the Clipper benchmark.
    std::vector<Piece> pieces = InitialPieces();
    state.ResumeTiming();
    cuts = RunDigs(pieces, nullptr);
    benchmark::DoNotOptimize(pieces.data());
  }
  state.counters["cuts"] = cuts;
}
BENCHMARK(BM_ContourDigs)->Unit(benchmark::kMillisecond);

// Every redraw the digs cause: one mesh per changed piece.
void BM_ContourMeshRebuild(benchmark::State& state) {
  // The library may call this function several times while it settles the iteration count; the
  // static keeps the digging to a single run, outside the timed loop.
  static const std::vector<std::vector<Contour>> snapshots = [] {
    std::vector<Piece> pieces = InitialPieces();
    std::vector<std::vector<Contour>> s;
    RunDigs(pieces, &s);
    return s;
  }();
  contour::ContourMeshData mesh;
  size_t triangles = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The mesh builder is handed modifiable contours, so every iteration starts from a fresh copy.
    std::vector<std::vector<Contour>> work = snapshots;
    state.ResumeTiming();
    triangles = 0;
    for (std::vector<Contour>& contours : work) {
      contour::BuildContourMesh(contours, 1.0f, Vector2(), Vector2(1, 1), mesh);
      triangles += mesh.triangles.size() / 3;
    }
    benchmark::DoNotOptimize(mesh.vertices.data());
  }
  state.counters["rebuilds"] = static_cast<double>(snapshots.size());
  state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_ContourMeshRebuild)->Unit(benchmark::kMillisecond);

#ifdef LOOLEVELS_HAVE_CLIPPER
// Clipper works on integers, so coordinates are stored in millionths: 0.76 becomes 760000.
// Anything compared with a path has to be scaled the same way.
constexpr double SCALE = 1e6;

ClipperLib::Path ToPath(const Contour& c) {
  ClipperLib::Path p;
  p.reserve(c.size());
  for (const auto& v : c) {
    p.emplace_back(static_cast<ClipperLib::cInt>(std::llround(v.x * SCALE)),
                   static_cast<ClipperLib::cInt>(std::llround(v.y * SCALE)));
  }
  return p;
}

struct ClipperPiece {
  Vector2 position;
  ClipperLib::Paths paths;
};

// Stands in for BoxMeets on Clipper's paths, walking all points on each call. The first point
// seeds the bounds; starting from the zeros would pull the origin into the box. A piece with no
// points left meets nothing and is skipped from then on.
bool ClipperBoxMeets(const ClipperPiece& piece, Vector2 lo, Vector2 hi) {
  bool any = false;
  ClipperLib::cInt x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const auto& path : piece.paths) {
    for (const auto& p : path) {
      if (!any) {
        x0 = x1 = p.X;
        y0 = y1 = p.Y;
        any = true;
      }
      x0 = std::min(x0, p.X);
      x1 = std::max(x1, p.X);
      y0 = std::min(y0, p.Y);
      y1 = std::max(y1, p.Y);
    }
  }
  return any && lo.x * SCALE <= x1 && hi.x * SCALE >= x0 && lo.y * SCALE <= y1 && hi.y * SCALE >= y0;
}

void BM_ClipperDigs(benchmark::State& state) {
  std::vector<ClipperPiece> initial;
  // Converted once, outside the timed loop. An uncut piece is a plain rectangle, so its first
  // contour is taken as the whole shape.
  for (const Piece& p : InitialPieces()) initial.push_back({p.position, {ToPath(p.shape.points[0])}});
  int cuts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<ClipperPiece> pieces = initial;
    state.ResumeTiming();
    // Reset in each iteration, so the counter shows the cuts of a single pass, comparable with the
    // one from BM_ContourDigs.
    cuts = 0;
    for (const Dig& d : Digs()) {
      for (ClipperPiece& piece : pieces) {
        Vector2 a = d.from - piece.position, b = d.to - piece.position;
        Vector2 lo(std::fmin(a.x, b.x) - R, std::fmin(a.y, b.y) - R),
            hi(std::fmax(a.x, b.x) + R, std::fmax(a.y, b.y) + R);
        if (!ClipperBoxMeets(piece, lo, hi)) continue;
        ClipperLib::Clipper clipper;
        clipper.AddPaths(piece.paths, ClipperLib::ptSubject, true);
        // Building the capsule polygon and converting it to integers both count towards the
        // Clipper time. The 0.1f equals the Z that MakePieces sets.
        clipper.AddPath(ToPath(contour::MakeCapsuleContour(a, b, R, 0.1f)), ClipperLib::ptClip, true);
        ClipperLib::Paths out;
        clipper.Execute(ClipperLib::ctDifference, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        // The difference becomes the piece's new outline, so the next dig cuts the result and not
        // the original rectangle.
        piece.paths.swap(out);
        ++cuts;
      }
    }
    benchmark::DoNotOptimize(pieces.data());
  }
  state.counters["cuts"] = cuts;
}
BENCHMARK(BM_ClipperDigs)->Unit(benchmark::kMillisecond);
#endif

// Keeps each run's time per iteration so the ratio can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  double contourMs = 0, clipperMs = 0, meshMs = 0;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      // Skips aggregate rows such as mean and median. With repetitions, the last plain run is the
      // one kept.
      if (r.run_type != Run::RT_Iteration) continue;
      // Time per iteration in the benchmark's own unit. The three benchmarks matched below are all
      // registered in milliseconds, so no conversion is needed; changing one unit would upset the
      // ratio.
      double ms = r.GetAdjustedRealTime();
      std::string name = r.benchmark_name();
      // Matched by prefix because the library can append settings to the name.
      if (name.rfind("BM_ContourDigs", 0) == 0) contourMs = ms;
      if (name.rfind("BM_ClipperDigs", 0) == 0) clipperMs = ms;
      if (name.rfind("BM_ContourMeshRebuild", 0) == 0) meshMs = ms;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\ncontour subtraction, %d digs: %.3f ms\n", DIGS, reporter.contourMs);
  // Stays 0 when BM_ClipperDigs reported nothing, so this also guards the division. A ratio of 1.5
  // means the contour code took half as long again as Clipper.
  if (reporter.clipperMs > 0) {
    std::printf("Clipper, same differences:   %.3f ms\n", reporter.clipperMs);
    std::printf("ratio contour / Clipper:     %.2fx (target at most 1.5x)\n", reporter.contourMs / reporter.clipperMs);
  } else {
    std::printf("Clipper reference not built (install libpolyclipping-dev)\n");
  }
  std::printf("mesh rebuilding (separate):  %.3f ms\n", reporter.meshMs);
  benchmark::Shutdown();
  return 0;
}
