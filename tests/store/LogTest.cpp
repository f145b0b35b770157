/*
 * Checks which levels reach a sink, what the debug switch starts as, and how control characters
 * are written. An ordinary sink and a capturing sink listen to the same calls, so their results
 * can be compared. The switch, the stderr output and the list of sinks are shared by the whole
 * process, so the gating test has to undo its changes.
 */
#include "platform/engine/log/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::LogLevel;
namespace Log = engine::Log;

namespace {

class ListSink final : public engine::LogSink {
 public:
  void Write(LogLevel level, std::string_view line) override {
    lines.push_back(std::string(LogLevelName(level)) + ":" + std::string(line));
  }
  std::vector<std::string> lines;
};

}  // namespace

TEST(Log, DebugSwitchGatesLowLevelsForOrdinarySinksOnly) {
  const bool wasEnabled = Log::IsDebugEnabled();
  Log::SetStderrEnabled(false);
  ListSink ordinary;
  Log::AddSink(&ordinary);
  engine::CaptureLogSink capture;

  for (const bool debug : {false, true}) {
    Log::SetDebugEnabled(debug);
    ordinary.lines.clear();
    // Both sinks are emptied on each pass, so the counts below cover six calls, not twelve.
    capture.Clear();
    Log::Verbose("v");
    Log::Debug("d");
    Log::Info("i");
    Log::Warning("w");
    Log::Important("m");
    Log::Error("e");
    const std::vector<std::string> expected =
        debug ? std::vector<std::string>{"Verbose:v", "Debug:d", "Info:i", "Warning:w", "Important:m", "Error:e"}
              : std::vector<std::string>{"Important:m", "Error:e"};
    EXPECT_EQ(ordinary.lines, expected) << "debug " << debug;
    // The capturing sink gets all six lines even with the switch off, when the ordinary one gets
    // just Important and Error.
    EXPECT_EQ(capture.Lines().size(), 6u);
    EXPECT_TRUE(capture.Contains(LogLevel::INFO, "i"));
    EXPECT_FALSE(capture.Contains(LogLevel::ERROR, "i"));
  }

  // The sink is a local registered by address, so it must be taken out before it goes out of
  // scope.
  Log::RemoveSink(&ordinary);
  Log::Error("after removal");
  // The last pass ran with debug on and left six lines; a seventh would mean the removed sink was
  // still being called.
  EXPECT_EQ(ordinary.lines.size(), 6u);
  Log::SetDebugEnabled(wasEnabled);
  Log::SetStderrEnabled(true);
}

TEST(Log, DebugSwitchStartsFromTheBuildOption) {
#if defined(LOOLEVELS_DEBUG_LOG) && LOOLEVELS_DEBUG_LOG
  EXPECT_TRUE(Log::IsDebugEnabled());
#else
  EXPECT_FALSE(Log::IsDebugEnabled());
#endif
}

TEST(Log, ControlCharactersAreEscapedSoOneWriteIsOneLine) {
  engine::CaptureLogSink capture;
  const std::pair<std::string, std::string> cases[] = {
      {"id\n[Brivolt] forged line", "id\\n[Brivolt] forged line"},
      {"colour \x1b[31mred", "colour \\x1b[31mred"},
      {std::string("nul \0 cr \r tab \t del \x7f", 22), "nul \\x00 cr \\r tab \\t del \\x7f"},
      {"plain UTF-8: caf\xc3\xa9", "plain UTF-8: caf\xc3\xa9"},
  };
  for (const auto& [written, seen] : cases) {
    capture.Clear();
    Log::Error(written);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, seen);
  }
}
