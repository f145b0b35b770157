#pragma once
// The game's frame loop over a world, for the three run modes.
//
// Headless and offscreen runs step the world's (virtual) clock by the frame length of the target
// frame rate, as fast as the machine goes (but, with World::SetRealTimePacing, never ahead of a
// network request it waits on). A window run measures real frame lengths and waits
// out the rest of each frame: never faster than the display's refresh (60 Hz when it is not
// known), since a swap that does not wait for the display would otherwise spin. The loop ends
// after options.frames frames (when not -1) or when Application::Quit was called.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/app/Options.h"

namespace engine {

class World;

// Loads `firstScene` (a placeholder is registered under that name when nothing is) and runs
// frames. Returns the process exit code.
int RunLoop(World& world, const Options& options, const std::string& firstScene);

// The browser build's loop: the page's frame callback runs one frame each; the call returns at
// once and the loop owns the world from then on. When the loop ends (Application::Quit, the
// frame count), `finish` gets the world, the options and the exit code, once.
using LoopFinish = std::function<int(World& world, const Options& options, int status)>;
void RunLoopInBrowser(std::unique_ptr<World> world, const Options& options, const std::string& firstScene,
                      LoopFinish finish);

// Shortest real frame of a window run: the target frame rate (when set) but no faster than the
// display refresh (0: not known, taken as 60 Hz).
double WindowFrameSeconds(int targetFrameRate, int refreshRate);

}  // namespace engine
