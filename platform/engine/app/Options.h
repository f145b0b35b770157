#pragma once
// Command-line options of the game executable.
//
// Run mode: --headless or --offscreen when given; otherwise a window when $DISPLAY or
// $WAYLAND_DISPLAY is set, else offscreen when screenshots are asked for, else headless. --seed
// defaults to 1 headless and offscreen (a replayable run) and to the clock in a window. Both
// "--opt value" and "--opt=value" work.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/app/Application.h"

namespace engine {

struct Options {
  RunMode mode = RunMode::HEADLESS;
  bool modeGiven = false;
  long long frames = -1;  // --frames N: stop after N frames; -1 runs on
  std::uint32_t seed = 1;
  bool seedGiven = false;
  std::string dataDir;              // --data-dir; "" means $XDG_DATA_HOME/loolevels
  std::string assetsDir;            // --assets-dir; "" means the packaged content/
  std::string scene;                // --scene NAME: first scene instead of "Boot"
  std::string screenshotDir;        // --screenshot-dir DIR
  long long screenshotEvery = 0;    // --screenshot-every N frames (0: never)
  std::string settingsFile;         // --settings FILE
  bool autoplay = false;            // --autoplay
  std::vector<std::string> levels;  // --levels A,B,C
  int levelCount = 0;               // --levels N: stop autoplay after N levels won (0: all)
  int repeat = 1;                   // --repeat N: with --autoplay, play the play order N times
  std::string pushText;             // --push TEXT
  bool offline = false;             // --offline
  bool debugMode = false;           // --debug-mode
  std::string recordFile;           // --record FILE
  std::string replayFile;           // --replay FILE
  bool help = false;
  bool listScenes = false;  // --list-scenes

  // Fills in the run mode and the seed's default from the environment and the clock.
  void ResolveDefaults(bool hasDisplay, std::uint32_t clockSeed);
};

struct ParseResult {
  Options options;
  bool ok = true;
  std::string error;  // set when !ok
};

// argv[0] is skipped.
ParseResult ParseOptions(int argc, const char* const* argv);
ParseResult ParseOptions(const std::vector<std::string>& args);
// Text of --help: every option with one line each.
std::string OptionsHelp(const std::string& program);
// $DISPLAY or $WAYLAND_DISPLAY set and non-empty.
bool HasDisplay();

}  // namespace engine
