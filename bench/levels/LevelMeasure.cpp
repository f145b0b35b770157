/*
 * Plays one level scene under its bot and times it: wall time for the load, thread CPU time for
 * each frame of bot input plus world step. PlayLevel gathers a sample per frame and reduces them
 * with Quantile once the play loop is over. The caller owns the world, so one world can carry
 * several levels in turn.
 */
#include "bench/levels/LevelMeasure.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>

#include "framework/common/FindObjects.h"
#include "framework/game/BaseGame.h"
#include "games/common/LevelBot.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/testing/TestWorld.h"

namespace bench_levels {

double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double WallMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// On Linux ru_maxrss is in kilobytes. The mark never falls, so a level's figure includes the peaks
// of whatever ran before it.
long PeakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

double Quantile(std::vector<double> samples, double q) {
  if (samples.empty()) return 0.0;
  std::sort(samples.begin(), samples.end());
  // The rank counts from 1: five samples at q 0.5 give ceil(2.5) = 3, the third smallest. The
  // clamp keeps q = 0 from reaching index -1.
  auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(samples.size())));
  return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

LevelFigures PlayLevel(engine::TestWorld& tw, const std::string& scene, int maxFrames) {
  LevelFigures f;
  f.scene = scene;
  double loadStart = WallMs();
  engine::SceneManager::LoadScene(scene, engine::LoadSceneMode::SINGLE);
  BaseGame::BaseGame* game = nullptr;
  // Loads may take more than one frame: step until the controller exists.
  for (int i = 0; i < 600 && !game; ++i) {
    tw.Step();
    auto games = Brivolt::FindLiveObjectsOfType<BaseGame::BaseGame>();
    if (!games.empty()) game = games.front();
  }
  std::unique_ptr<LooGames::LevelBot> bot = LooGames::MakeBot(scene);
  // Without a controller or a bot only the scene name is set, and won stays false.
  if (!game || !bot) return f;
  if (game->GetRunState() == BaseGame::RunState::IDLE) game->BeginGame(false);
  bot->Begin(*game);
  f.runningAtMs = WallMs();
  f.loadMs = f.runningAtMs - loadStart;

  std::vector<double> samples;
  samples.reserve(static_cast<std::size_t>(maxFrames));
  while (f.frames < maxFrames && !game->HasEnd() && !bot->WantsSkip()) {
    double t0 = ThreadCpuMs();
    bot->Act(tw.world().inputQueue());
    tw.Step();
    samples.push_back(ThreadCpuMs() - t0);
    ++f.frames;
  }
  f.won = game->HasWon() || bot->WantsSkip();  // a level with no end of its own is passed by the skip
  // A bot may end holding the finger down: lift it so the next level sees a fresh press.
  tw.world().inputQueue().InjectPointerCancel(0);
  // Outside the timed loop, so this step counts in neither frames nor samples.
  tw.Step();
  f.medianMs = Quantile(samples, 0.5);
  f.p99Ms = Quantile(samples, 0.99);
  f.maxMs = samples.empty() ? 0.0 : *std::max_element(samples.begin(), samples.end());
  f.peakRssKb = PeakRssKb();
  return f;
}

}  // namespace bench_levels
