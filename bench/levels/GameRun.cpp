/*
 * Runs the game from option parsing to the final exit code in one call, measuring every world
 * step. After each step it compares the driver's running level with the frame before: a level
 * appearing ends any pending switch and begins a new set of samples, and a level disappearing
 * turns the samples into one entry of figures. Set-up failures return early with a message and ok
 * still false.
 */
#include "bench/levels/GameRun.h"

#include <memory>

#include "app/autoplay/AutoplayDriver.h"
#include "app/autoplay/AutoplayRun.h"
#include "app/boot/GameSetup.h"
#include "framework/common/FindObjects.h"
#include "platform/engine/Random.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/app/Options.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/engine/time/Clock.h"
#include "platform/engine/world/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Paths.h"
#include "ui/views/result/ResultView.h"

namespace bench_levels {

GameRunFigures RunWholeGame(const std::vector<std::string>& args, double processStartMs, long long maxFrames) {
  GameRunFigures out;
  engine::ParseResult parsed = engine::ParseOptions(args);
  if (!parsed.ok) {
    out.error = parsed.error;
    return out;
  }
  engine::Options options = parsed.options;
  options.ResolveDefaults(false, 1);
  engine::Application::SetRunMode(options.mode);
  // Has to precede the game's registration and first scene, because saved progress is read from
  // this directory.
  if (!options.dataDir.empty()) engine::store::SetDataDirectory(options.dataDir);
  if (!Autoplay::PrepareRun(options, args)) {
    out.error = "bad recording options";
    return out;
  }
  engine::World world(std::make_unique<engine::VirtualClock>());
  engine::ApplySeed(options.seed);
  engine::InstallRenderSystems(world, options);
  if (!Brivolt::RegisterGame(world, options)) {
    out.error = "no settings";
    return out;
  }
  Autoplay::InstallRun(world, options);
  auto* driver = world.GetSystem<Autoplay::AutoplayDriver>();
  // The loop below uses the driver on every frame without testing it again.
  if (!driver) {
    out.error = "the autoplay driver was not installed (--autoplay missing?)";
    return out;
  }

  world.MakeCurrent();
  engine::SceneManager::LoadScene(Brivolt::FIRST_SCENE, engine::LoadSceneMode::SINGLE);
  std::vector<double> samples;
  std::string scene;
  int levelPosition = -1;
  double switchStart = -1.0;
  bool wasRunning = false;
  engine::Ref<ResultView> waitingResult;
  // Summarises the samples gathered since the last call, then empties them so that the next level
  // starts from nothing.
  auto closeLevel = [&](bool won, int frames) {
    LevelFigures f;
    f.scene = scene;
    f.won = won;
    f.frames = frames;
    f.medianMs = Quantile(samples, 0.5);
    f.p99Ms = Quantile(samples, 0.99);
    for (double s : samples) f.maxMs = std::max(f.maxMs, s);
    f.peakRssKb = PeakRssKb();
    out.levels.push_back(f);
    samples.clear();
  };

  // A level still running when the frame limit or a quit request ends the loop gets no entry in
  // out.levels.
  for (long long frame = 0; frame < maxFrames && !world.quitRequested; ++frame) {
    // Only the step is inside this measurement, in CPU time of this thread; start-up and switches
    // are measured in wall time instead.
    double t0 = ThreadCpuMs();
    world.Step(engine::Application::HeadlessFrameSeconds());
    double cpu = ThreadCpuMs() - t0;

    const Autoplay::LevelLine* running = driver->RunningLevel();
    if (running && !wasRunning) {
      double now = WallMs();
      // scene is never emptied again, so the start-up time is taken once, at the first level.
      if (out.levels.empty() && scene.empty()) out.bootMs = now - processStartMs;
      // A negative value means no switch is pending, as before the first level.
      if (switchStart >= 0.0) {
        out.switchMs.push_back(now - switchStart);
        out.switchTo.push_back(running->scene);
        switchStart = -1.0;
      }
      scene = running->scene;
      levelPosition = running->position;
    }
    if (running) samples.push_back(cpu);
    // Relies on at least one frame without a running level between two levels; otherwise their
    // samples would be merged.
    if (!running && wasRunning) {
      const auto& last = driver->lines().back();
      closeLevel(last.won, last.frames);
    }
    wasRunning = running != nullptr;
    // A switch starts when the result view lets the next level in (the player's next honoured).
    if (!running && switchStart < 0.0) {
      for (ResultView* rv : Brivolt::FindLiveObjectsOfType<ResultView>())
        if (rv->ShouldShowNextLevel()) switchStart = WallMs();
    }
  }
  (void)levelPosition;
  out.exitCode = Autoplay::FinishRun(world, options, 0);
  // Says only that the run was carried through; the outcome is in exitCode, which may still report
  // a failure.
  out.ok = true;
  return out;
}

}  // namespace bench_levels
