#pragma once
// What the game executable calls for --autoplay, --record and --replay, in this order:
//
//   if (!Autoplay::PrepareRun(options, args)) return 2;   after Options::ResolveDefaults, before
//                                                         the seed is applied (a replay brings
//                                                         its own seed)
//   if (!Autoplay::InstallRun(world, options)) return 2;  after the game's registration, before RunLoop
//   int code = engine::RunLoop(world, options, first);
//   return Autoplay::FinishRun(world, options, code);      after RunLoop, while the world lives
//
// `args` are argv[1..]. --levels N stops the autoplay after N levels won; --levels A,B,... plays
// exactly those level scenes in that order.
#include <string>
#include <vector>

#include "platform/engine/app/Options.h"

namespace engine {
class World;
}

namespace Autoplay {

// False after writing "loolevels: <why>" to stderr (a bad or unreadable recording, both
// --record and --replay, an unwritable recording path): the process exits with 2.
bool PrepareRun(engine::Options& options, const std::vector<std::string>& args);
// False after writing "loolevels: <why>" to stderr: --levels names a scene that is
// no level. The process exits with 2.
bool InstallRun(engine::World& world, const engine::Options& options);
// The exit code: the autoplay's (0 when every level played was won) when it ran, else loopCode;
// 2 when the recording could not be written.
int FinishRun(engine::World& world, const engine::Options& options, int loopCode);

// N of "--levels N", or -1 (play to the end of the order).
int LevelLimit(const engine::Options& options);
// The scenes of "--levels A,B,...", or none (a number, or no --levels).
std::vector<std::string> FixedLevels(const engine::Options& options);

}  // namespace Autoplay
