/*
 * Connects the record and replay options to a world in three steps that must run in order:
 * prepare, install, finish. Preparing validates the options and stores the outcome in one
 * process-wide plan; installing turns that plan into a replayer or a recorder system, or neither;
 * finishing asks the recorder, if there is one, to write its file.
 */
#include "platform/engine/input/record/InputRecordingSetup.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>

#include "platform/engine/app/Application.h"
#include "platform/engine/input/record/InputRecorder.h"
#include "platform/engine/input/record/InputReplayer.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/world/World.h"

namespace engine::record {

namespace {

struct Plan {
  std::optional<Recording> replay;
  std::string recordPath;
  std::uint32_t seed = 1;
  std::vector<std::string> args;
};

// The function-local static carries the plan from PrepareInputRecording to InstallInputRecording.
Plan& CurrentPlan() {
  static Plan plan;
  return plan;
}

// The run's options that shape it; the recording files and where data and screenshots go
// are left out, so a replay into another data directory matches.
std::vector<std::string> RunArgs(const std::vector<std::string>& args) {
  static const char* const PLACES[] = {"--record", "--replay", "--data-dir", "--screenshot-dir"};
  std::vector<std::string> out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool place = false;
    for (const char* p : PLACES) {
      if (a == p) {
        place = true;
        // Skips the separate value too: "--record a.txt --autoplay" keeps just "--autoplay", while
        // the "=" form is a single argument. `a` still refers to the option itself.
        ++i;
      } else if (a.rfind(std::string(p) + "=", 0) == 0) {
        place = true;
      }
    }
    if (!place) out.push_back(a);
  }
  return out;
}

}  // namespace

bool PrepareInputRecording(Options& options, const std::vector<std::string>& args, std::string& error) {
  Plan& plan = CurrentPlan();
  // Starts afresh, and a false return below leaves neither replay nor recordPath set, so nothing
  // would be installed.
  plan = Plan{};
  if (!options.recordFile.empty() && !options.replayFile.empty()) {
    error = "--record and --replay cannot be used together";
    return false;
  }
  plan.args = RunArgs(args);
  if (!options.replayFile.empty()) {
    Recording r;
    if (!LoadRecording(options.replayFile, r, error)) return false;
    if (r.args != plan.args) {
      std::string recorded;
      for (const std::string& a : r.args) recorded += " " + a;
      Log::Warning("Input replay: the recording was made with the options" + (recorded.empty() ? " (none)" : recorded) +
                   "; the replay may differ");
    }
    options.seed = r.seed;
    options.seedGiven = true;
    // Headless frames step 1/rate: give the rate whose frame is the recorded length.
    Application::SetTargetFrameRate(static_cast<int>(std::lround(1.0 / r.frameSeconds)));
    plan.replay = std::move(r);
  }
  if (!options.recordFile.empty()) {
    // Fail now rather than after a whole run: the file must be writable.
    std::string probe = options.recordFile + ".tmp";
    // SaveRecording writes to this same temporary name, so the probe tests the path used later and
    // leaves an existing recording untouched.
    std::ofstream f(probe, std::ios::binary | std::ios::trunc);
    if (!f) {
      error = "cannot write the recording '" + options.recordFile + "'";
      return false;
    }
    f.close();
    std::remove(probe.c_str());
    plan.recordPath = options.recordFile;
  }
  // Read after a replay has replaced options.seed, so the plan holds the seed the run really uses.
  plan.seed = options.seed;
  return true;
}

void InstallInputRecording(World& world) {
  Plan& plan = CurrentPlan();
  if (plan.replay) {
    world.AddSystem<InputReplayer>(std::move(*plan.replay));
    // Moving out of an optional leaves it engaged; the reset keeps a second call from adding an
    // emptied replayer.
    plan.replay.reset();
  } else if (!plan.recordPath.empty()) {
    world.AddSystem<InputRecorder>(plan.recordPath, plan.seed, Application::HeadlessFrameSeconds(), plan.args);
  }
}

bool FinishInputRecording(World& world) {
  // Without a recorder there is nothing to write, which counts as success.
  if (InputRecorder* r = world.GetSystem<InputRecorder>()) return r->Finish();
  return true;
}

}  // namespace engine::record
