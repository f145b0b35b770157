#pragma once
// Measuring the levels: CPU time of each stepped frame on the main thread, wall time of loads,
// and the process's peak resident memory.
#include <string>
#include <vector>

namespace engine {
class TestWorld;
}

namespace bench_levels {

struct LevelFigures {
  std::string scene;
  bool won = false;
  int frames = 0;                                   // frames from the controller's begin to the end of the level
  double medianMs = 0.0, p99Ms = 0.0, maxMs = 0.0;  // CPU per frame
  double loadMs = 0.0;                              // wall time from the load request to the running controller
  double runningAtMs = 0.0;                         // WallMs() when the controller began
  long peakRssKb = 0;                               // the process's high-water mark after the level
};

double ThreadCpuMs();
double WallMs();
long PeakRssKb();
// The q-quantile (0..1) of the samples by the nearest-rank rule.
double Quantile(std::vector<double> samples, double q);

// Loads the scene into the world (replacing what is loaded), begins its controller and lets its
// bot play until the level ends or maxFrames ran out.
LevelFigures PlayLevel(engine::TestWorld& world, const std::string& scene, int maxFrames);

}  // namespace bench_levels
