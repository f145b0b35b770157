#pragma once
// The whole game in this process, as `loolevels --headless --autoplay --offline` runs it: the
// real start-up (splash, configuration, game view), the autoplay driver and the bots, stepped
// on the headless virtual clock. Per level: CPU per frame while its bot plays; the start-up time
// to the first running level; each level switch (next honoured to the new level running).
#include <string>
#include <vector>

#include "bench/levels/LevelMeasure.h"

namespace bench_levels {

struct GameRunFigures {
  bool ok = false;
  std::string error;
  std::vector<LevelFigures> levels;
  double bootMs = 0.0;                // processStartMs to the first level running
  std::vector<double> switchMs;       // one per switch
  std::vector<std::string> switchTo;  // the level each switch started
  int exitCode = 1;
};

// `args` are game options after the program name (the data directory among them).
GameRunFigures RunWholeGame(const std::vector<std::string>& args, double processStartMs, long long maxFrames);

}  // namespace bench_levels
