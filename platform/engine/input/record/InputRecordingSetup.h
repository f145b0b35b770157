#pragma once
// --record FILE and --replay FILE for the game executable.
//
//   PrepareInputRecording(options, args, error)  after Options::ResolveDefaults, before the seed
//                                                is applied: --replay takes the recording's seed
//                                                and frame rate; false means exit 2
//   InstallInputRecording(world)                 once the world exists, before the first frame
//   FinishInputRecording(world)                  after the run loop: writes --record's file
#include <string>
#include <vector>

#include "platform/engine/app/Options.h"

namespace engine {
class World;
}

namespace engine::record {

// `args` are the run's own options (recorded for the reader; a replay warns when they differ).
bool PrepareInputRecording(Options& options, const std::vector<std::string>& args, std::string& error);
void InstallInputRecording(World& world);
// False when the recording could not be written (the error is logged).
bool FinishInputRecording(World& world);

}  // namespace engine::record
