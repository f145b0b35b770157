/*
 * Turns command-line arguments into an Options value through one table of option specs.
 * ParseOptions looks each argument up by name, obtains its value and hands it to that spec's apply
 * function, stopping at the first error. OptionsHelp prints the same table, so a new entry is
 * parsed and documented together. ResolveDefaults is a separate later step: it fills in the run
 * mode and seed that the arguments left open, and needs to know whether there is a display.
 */
#include "platform/engine/app/Options.h"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <sstream>

namespace engine {

namespace {

// Accepts a whole decimal number within min..max and writes out only on success. The empty string
// is refused up front because strtoll would read it as 0 with nothing left over.
bool ParseInteger(const std::string& s, long long min, long long max, long long& out) {
  if (s.empty()) return false;
  // strtoll sets errno on overflow but does not clear it, so an old error would otherwise reject a
  // good number.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(s.c_str(), &end, 10);
  // Text after the digits leaves end short of the terminator, so "12x" fails; with no digits at
  // all end stays at the start, so "abc" fails too.
  if (errno != 0 || *end != '\0' || v < min || v > max) return false;
  out = v;
  return true;
}

// Empty items are dropped: "A,,B," gives A and B, and "," gives an empty list, which --levels then
// refuses.
std::vector<std::string> SplitList(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream ss(s);
  std::string item;
  while (std::getline(ss, item, ','))
    if (!item.empty()) out.push_back(item);
  return out;
}

// One option. apply stores the value and returns false to have it reported as a bad value; for
// flags it gets an empty string, and the assignment it returns is true.
struct Spec {
  const char* name;
  const char* arg;  // null: a flag
  const char* help;
  std::function<bool(Options&, const std::string&)> apply;
};

// Built on the first call and shared by parsing and help; the order here is the order of the help
// text. Text options store the value first and then test it, so "--scene=" is refused as empty.
const std::vector<Spec>& Specs() {
  static const std::vector<Spec> specs = {
      {"--help", nullptr, "print this list and exit", [](Options& o, const std::string&) { return o.help = true; }},
      {"--headless", nullptr, "no window, no GL, no audio device",
       [](Options& o, const std::string&) {
         o.mode = RunMode::HEADLESS;
         // modeGiven keeps ResolveDefaults from replacing the mode. With both --headless and
         // --offscreen, the later one wins.
         return o.modeGiven = true;
       }},
      {"--offscreen", nullptr, "render without a window through EGL (screenshots)",
       [](Options& o, const std::string&) {
         o.mode = RunMode::OFFSCREEN;
         return o.modeGiven = true;
       }},
      {"--frames", "N", "stop after N frames",
       [](Options& o, const std::string& v) { return ParseInteger(v, 0, 1LL << 40, o.frames); }},
      {"--seed", "S", "seed of the random source (default 1 headless, the clock in a window)",
       [](Options& o, const std::string& v) {
         long long s;
         // The range is checked in 64 bits before narrowing, so 4294967296 is refused instead of
         // wrapping to seed 0.
         if (!ParseInteger(v, 0, 0xFFFFFFFFLL, s)) return false;
         o.seed = static_cast<std::uint32_t>(s);
         return o.seedGiven = true;
       }},
      {"--data-dir", "DIR", "persistent data directory (default $XDG_DATA_HOME/loolevels)",
       [](Options& o, const std::string& v) { return !(o.dataDir = v).empty(); }},
      {"--assets-dir", "DIR", "packaged asset directory (default the installed content/)",
       [](Options& o, const std::string& v) { return !(o.assetsDir = v).empty(); }},
      {"--scene", "NAME", "first scene to load instead of Boot",
       [](Options& o, const std::string& v) { return !(o.scene = v).empty(); }},
      {"--screenshot-dir", "DIR", "directory screenshots are written to",
       [](Options& o, const std::string& v) { return !(o.screenshotDir = v).empty(); }},
      {"--screenshot-every", "N", "write a screenshot every N frames",
       [](Options& o, const std::string& v) { return ParseInteger(v, 1, 1LL << 40, o.screenshotEvery); }},
      {"--settings", "FILE", "settings file (service addresses, tokens)",
       [](Options& o, const std::string& v) { return !(o.settingsFile = v).empty(); }},
      {"--autoplay", nullptr, "bots play the levels", [](Options& o, const std::string&) { return o.autoplay = true; }},
      {"--levels", "N | A,B,...", "with --autoplay: stop after N levels won; or play these level scenes in this order",
       [](Options& o, const std::string& v) {
         // Digits alone are a count, anything else a list of scenes: "12" sets levelCount to 12,
         // while "A,12" gives the two scenes A and 12.
         if (!v.empty() && v.find_first_not_of("0123456789") == std::string::npos) {
           o.levelCount = std::stoi(v);
           return o.levelCount > 0;
         }
         return !(o.levels = SplitList(v)).empty();
       }},
      {"--repeat", "N", "with --autoplay: play the whole play order N times in this process (a soak run)",
       [](Options& o, const std::string& v) {
         long long n = 0;
         // The upper limit of 1000000 also guarantees that the cast to int below loses nothing.
         if (!ParseInteger(v, 1, 1000000, n)) return false;
         o.repeat = static_cast<int>(n);
         return true;
       }},
      {"--push", "TEXT", "deliver a push notification with this text once push messaging listens",
       [](Options& o, const std::string& v) { return !(o.pushText = v).empty(); }},
      {"--offline", nullptr, "never reach the network",
       [](Options& o, const std::string&) { return o.offline = true; }},
      {"--debug-mode", nullptr, "start in the testers' debug mode with the debug view and the console open",
       [](Options& o, const std::string&) { return o.debugMode = true; }},
      {"--record", "FILE", "record the injected input to FILE",
       [](Options& o, const std::string& v) { return !(o.recordFile = v).empty(); }},
      {"--replay", "FILE", "replay input recorded with --record",
       [](Options& o, const std::string& v) { return !(o.replayFile = v).empty(); }},
      {"--list-scenes", nullptr, "print the registered level scenes, one a line, and exit",
       [](Options& o, const std::string&) { return o.listScenes = true; }},
  };
  return specs;
}

}  // namespace

// Call after parsing. The mode must be settled before the seed, whose default depends on it: with
// no display and a screenshot directory the mode becomes OFFSCREEN and the seed 1, while a window
// takes clockSeed. Values given on the command line are kept.
void Options::ResolveDefaults(bool hasDisplay, std::uint32_t clockSeed) {
  // Screenshots with nowhere to show them are still drawn: offscreen.
  if (!modeGiven) mode = hasDisplay ? RunMode::WINDOW : screenshotDir.empty() ? RunMode::HEADLESS : RunMode::OFFSCREEN;
  if (!seedGiven) seed = mode == RunMode::WINDOW ? clockSeed : 1u;
}

// On an error, r.options still holds what was applied before it, so check ok first. An option
// given twice is applied twice, in order.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool inlineValue = false;
    // Splits at the first '=' only, so "--push=a=b" delivers "a=b". Arguments without a leading
    // "--" are not split.
    if (std::size_t eq = name.find('='); eq != std::string::npos && name.rfind("--", 0) == 0) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    const Spec* spec = nullptr;
    for (const Spec& s : Specs())
      if (name == s.name) spec = &s;
    if (!spec) {
      r.ok = false;
      r.error = "unknown option '" + args[i] + "' (see --help)";
      return r;
    }
    // The test is on inlineValue, not on an empty value: "--scene=" must fail as a bad value and
    // not swallow the next argument.
    if (spec->arg && !inlineValue) {
      if (i + 1 >= args.size()) {
        r.ok = false;
        r.error = name + " needs a value " + spec->arg;
        return r;
      }
      // Takes the next argument as it is, even one starting with "--", and moves i past it so it
      // is not parsed as an option.
      value = args[++i];
    } else if (!spec->arg && inlineValue) {
      r.ok = false;
      r.error = name + " takes no value";
      return r;
    }
    if (!spec->apply(r.options, value)) {
      r.ok = false;
      r.error = "bad value '" + value + "' for " + name;
      return r;
    }
  }
  return r;
}

ParseResult ParseOptions(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseOptions(args);
}

std::string OptionsHelp(const std::string& program) {
  std::string out = "usage: " + program + " [options]\n";
  for (const Spec& s : Specs()) {
    std::string left = std::string("  ") + s.name + (s.arg ? std::string(" ") + s.arg : "");
    // Pads the left part so the help texts line up at column 28: "  --frames N" has 12 characters
    // and gets 16 spaces. A longer one gets two spaces instead.
    if (left.size() < 28)
      left.resize(28, ' ');
    else
      left += "  ";
    out += left + s.help + "\n";
  }
  out +=
      "With neither --headless nor --offscreen, a window opens when $DISPLAY or $WAYLAND_DISPLAY is set;\n"
      "otherwise the game runs offscreen when --screenshot-dir is given, else headless.\n";
  return out;
}

bool HasDisplay() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  // getenv returns null for an unset variable, so the pointer is tested before its first
  // character; a variable set to "" counts as no display.
  return (d && *d) || (w && *w);
}

}  // namespace engine
