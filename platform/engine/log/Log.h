#pragma once
// The engine log: every subsystem writes its lines here; sinks decide where they go.
//
// Levels, from quietest: VERBOSE, DEBUG, INFO, WARNING, IMPORTANT, ERROR.
// IMPORTANT and ERROR always reach the default sinks; the lower levels reach them only while the
// debug switch is on (its start value is the LOOLEVELS_DEBUG_LOG build option, off by default).
// A sink added with `allLevels` sees every line whatever the switch (tests capture this way).
// Control characters in a line reach the sinks escaped ("\n", "\x1b"): one Write, one line.
//
// Thread safety: Write and the sink list are guarded by one mutex, so background readers may
// log too. Sinks are called in the order they were added, under that mutex; a sink must not log.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : std::uint8_t { VERBOSE, DEBUG, INFO, WARNING, IMPORTANT, ERROR };

const char* LogLevelName(LogLevel level);

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view line) = 0;
};

namespace Log {

void Write(LogLevel level, std::string_view line);

inline void Verbose(std::string_view line) { Write(LogLevel::VERBOSE, line); }
inline void Debug(std::string_view line) { Write(LogLevel::DEBUG, line); }
inline void Info(std::string_view line) { Write(LogLevel::INFO, line); }
inline void Warning(std::string_view line) { Write(LogLevel::WARNING, line); }
inline void Important(std::string_view line) { Write(LogLevel::IMPORTANT, line); }
inline void Error(std::string_view line) { Write(LogLevel::ERROR, line); }

// Whether VERBOSE..WARNING lines reach the sinks that follow the switch.
void SetDebugEnabled(bool enabled);
bool IsDebugEnabled();

// The sink is not owned; remove it before it dies. The stderr sink is present from the start.
void AddSink(LogSink* sink, bool allLevels = false);
void RemoveSink(LogSink* sink);
// Turns the built-in stderr sink off or on (a quiet test run, or a game that logs elsewhere).
void SetStderrEnabled(bool enabled);

}  // namespace Log

// Records every line written while it lives (all levels); for tests and the debug console.
class CaptureLogSink final : public LogSink {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  CaptureLogSink();
  ~CaptureLogSink() override;
  CaptureLogSink(const CaptureLogSink&) = delete;
  CaptureLogSink& operator=(const CaptureLogSink&) = delete;

  void Write(LogLevel level, std::string_view line) override;

  std::vector<Line> Lines() const;
  // Whether any line (of the level, when given) contains the text.
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  void Clear();

 private:
  std::vector<Line> lines;
};

}  // namespace engine
