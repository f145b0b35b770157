// Command-line options: values, defaults from the environment, and refusals.
#include <gtest/gtest.h>

#include "platform/engine/app/Options.h"

namespace engine {
namespace {

// Feeds argument lists to ParseOptions and checks the resulting Options or the refusal. Parsing
// reports through ok and error, and the options are read after ok has been asserted. Mode and seed
// are settled in a second step: ResolveDefaults takes whether a display exists and a seed to
// offer, and fills in what the arguments left open. The first test mixes both spellings of a
// value, as a separate argument and joined by an equals sign.
TEST(CoreOptions, ParsesEveryOption) {
  ParseResult r = ParseOptions({"--headless", "--frames",           "12",      "--seed=7",   "--data-dir",
                                "/tmp/d",     "--assets-dir=/a",    "--scene", "Level1",     "--screenshot-dir",
                                "/s",         "--screenshot-every", "30",      "--settings", "s.json",
                                "--autoplay", "--levels",           "A,B",     "--offline",  "--record",
                                "r.txt",      "--repeat",           "4"});
  ASSERT_TRUE(r.ok) << r.error;
  const Options& o = r.options;
  EXPECT_EQ(o.mode, RunMode::HEADLESS);
  EXPECT_EQ(o.frames, 12);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.assetsDir, "/a");
  EXPECT_EQ(o.scene, "Level1");
  EXPECT_EQ(o.screenshotDir, "/s");
  EXPECT_EQ(o.screenshotEvery, 30);
  EXPECT_EQ(o.settingsFile, "s.json");
  EXPECT_TRUE(o.autoplay && o.offline);
  EXPECT_EQ(o.levels, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(o.recordFile, "r.txt");
  EXPECT_EQ(o.repeat, 4);
  const std::string help = OptionsHelp("loolevels");
  EXPECT_NE(help.find("--replay FILE"), std::string::npos);
  EXPECT_EQ(help.back(), '\n');
}

struct ModeCase {
  std::vector<std::string> args;
  bool display;
  RunMode mode;
  std::uint32_t seed;
};

TEST(CoreOptions, RunModeAndSeedDefaults) {
  // Columns are arguments, display, expected mode and expected seed. The offered seed 99 is taken
  // up where the result is a window and no seed was given; the headless and offscreen rows get 1.
  const std::vector<ModeCase> cases = {
      {{}, false, RunMode::HEADLESS, 1},
      {{}, true, RunMode::WINDOW, 99},
      {{"--offscreen"}, true, RunMode::OFFSCREEN, 1},
      {{"--headless"}, true, RunMode::HEADLESS, 1},
      {{"--seed", "5"}, true, RunMode::WINDOW, 5},
      // Screenshots asked for with no display are drawn offscreen; an explicit --headless stays headless.
      {{"--screenshot-dir", "/s"}, false, RunMode::OFFSCREEN, 1},
      {{"--screenshot-dir", "/s"}, true, RunMode::WINDOW, 99},
      {{"--headless", "--screenshot-dir", "/s"}, false, RunMode::HEADLESS, 1},
  };
  for (const ModeCase& c : cases) {
    ParseResult r = ParseOptions(c.args);
    ASSERT_TRUE(r.ok);
    // The options are changed in place after parsing, because an explicit mode or seed has to win
    // over the defaults.
    r.options.ResolveDefaults(c.display, 99);
    EXPECT_EQ(r.options.mode, c.mode);
    EXPECT_EQ(r.options.seed, c.seed);
  }
}

TEST(CoreOptions, RefusesBadInput) {
  // Refused in turn: a missing value, a word for a number, a negative count, a seed of 2 to the
  // power 32 (one past the largest 32-bit value), an unknown option, a value on a flag, an empty
  // value and a repeat count of 0.
  for (const auto& args : std::vector<std::vector<std::string>>{{"--frames"},
                                                                {"--frames", "ten"},
                                                                {"--frames", "-3"},
                                                                {"--seed", "4294967296"},
                                                                {"--nope"},
                                                                {"--headless=1"},
                                                                {"--data-dir="},
                                                                {"--repeat", "0"}}) {
    ParseResult r = ParseOptions(args);
    EXPECT_FALSE(r.ok) << args[0];
    EXPECT_FALSE(r.error.empty());
  }
}

}  // namespace
}  // namespace engine
