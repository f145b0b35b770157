/*
 * Turns the command-line options for autoplay, recording and replay into set-up around the run
 * loop, and the outcome into a process exit code. PrepareRun() may still change the options;
 * InstallRun() only reads them, checks the requested scenes, sets the play order on
 * GameApplication and adds an AutoplayDriver. FinishRun() looks that driver up in the world again,
 * so a run without autoplay keeps the loop's own code.
 */
#include "app/autoplay/AutoplayRun.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/autoplay/AutoplayDriver.h"
#include "app/progression/GameApplication.h"
#include "games/common/LevelRegistry.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/input/record/InputRecordingSetup.h"
#include "platform/engine/world/World.h"
#include "platform/store/AsyncReader.h"

namespace Autoplay {

int LevelLimit(const engine::Options& options) {
  if (options.levelCount > 0) return options.levelCount;
  if (options.levels.size() != 1) return -1;
  const std::string& s = options.levels.front();
  // At most six digits are accepted, so std::stoi cannot overflow or throw. "25" gives 25; "0" and
  // "1234567" give -1, and FixedLevels() then treats them as scene names, which InstallRun()
  // refuses unless a scene is registered under that name.
  if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos) return -1;
  int n = std::stoi(s);
  return n > 0 ? n : -1;
}

std::vector<std::string> FixedLevels(const engine::Options& options) {
  if (options.levels.empty() || LevelLimit(options) > 0) return {};
  return options.levels;
}

namespace {

// The first name that is not a registered level scene, or none.
std::optional<std::string> UnknownLevel(const std::vector<std::string>& names) {
  const std::vector<std::string> known = LooGames::LevelSceneNames();
  for (const std::string& name : names)
    if (std::find(known.begin(), known.end(), name) == known.end()) return name;
  return std::nullopt;
}

}  // namespace

bool PrepareRun(engine::Options& options, const std::vector<std::string>& args) {
  std::string error;
  if (!engine::record::PrepareInputRecording(options, args, error)) {
    std::fprintf(stderr, "loolevels: %s\n", error.c_str());
    return false;
  }
  return true;
}

bool InstallRun(engine::World& world, const engine::Options& options) {
  const std::vector<std::string> fixed = options.autoplay ? FixedLevels(options) : std::vector<std::string>{};
  if (auto unknown = UnknownLevel(fixed)) {
    const std::string why = "--levels: '" + *unknown + "' is not a level scene (level scenes are named like " +
                            "CleanToilet_1; the packaged play order is in content/Config/data.json)";
    std::fprintf(stderr, "loolevels: %s\n", why.c_str());
    return false;
  }
  Brivolt::GameApplication::fixedPlayOrder = fixed;
  // Counts the extra passes, while the driver's passes count all of them: a repeat of 3 gives 2
  // here and 3 below.
  Brivolt::GameApplication::playOrderRepeats = options.autoplay && options.scene.empty() ? options.repeat - 1 : 0;
  const bool replayable = !options.recordFile.empty() || !options.replayFile.empty() || options.autoplay;
  // Background reads finishing on another thread's schedule would make two runs differ.
  if (replayable && options.mode != engine::RunMode::WINDOW) engine::store::SetAsyncReadsImmediate(true);
  engine::record::InstallInputRecording(world);
  if (options.autoplay && options.scene.empty()) {
    AutoplayDriver::Settings s;
    s.levelLimit = LevelLimit(options);
    s.passes = options.repeat;
    world.AddSystem<AutoplayDriver>(s);
  }
  return true;
}

int FinishRun(engine::World& world, const engine::Options& /*options*/, int loopCode) {
  int code = loopCode;
  if (AutoplayDriver* d = world.GetSystem<AutoplayDriver>()) {
    if (!d->finished()) {
      d->Abandon("the run loop ended first");
      // Drain() sends this pause itself before it quits the loop, so only a driver that did not
      // get that far needs it.
      world.SendApplicationPause(true);  // leaving all the same: the queue is saved
    }
    code = d->ExitCode();
  }
  // A recording that fails to write overrides even a successful autoplay.
  if (!engine::record::FinishInputRecording(world)) {
    std::fprintf(stderr, "loolevels: the input recording could not be written (see the log)\n");
    return 2;
  }
  return code;
}

}  // namespace Autoplay
