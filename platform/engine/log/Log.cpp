#include "platform/engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {

struct SinkEntry {
  LogSink* sink;
  bool allLevels;
};

class StderrSink final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view line) override {
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(line.size()), line.data());
  }
};

struct LogState {
  std::mutex mutex;
  std::vector<SinkEntry> sinks;
  StderrSink stderrSink;
  bool stderrEnabled = true;
#if defined(LOOLEVELS_DEBUG_LOG) && LOOLEVELS_DEBUG_LOG
  bool debugEnabled = true;
#else
  bool debugEnabled = false;
#endif
};

// Leaked on purpose: objects destroyed at exit may still log.
LogState& State() {
  static LogState* state = new LogState();
  return *state;
}

bool AlwaysWritten(LogLevel level) { return level >= LogLevel::IMPORTANT; }

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::VERBOSE:
      return "Verbose";
    case LogLevel::DEBUG:
      return "Debug";
    case LogLevel::INFO:
      return "Info";
    case LogLevel::WARNING:
      return "Warning";
    case LogLevel::IMPORTANT:
      return "Important";
    case LogLevel::ERROR:
      return "Error";
  }
  return "?";
}

namespace Log {

void Write(LogLevel level, std::string_view line) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  const bool passesSwitch = state.debugEnabled || AlwaysWritten(level);
  if (passesSwitch && state.stderrEnabled) {
    state.stderrSink.Write(level, line);
  }
  for (const SinkEntry& entry : state.sinks) {
    if (entry.allLevels || passesSwitch) {
      entry.sink->Write(level, line);
    }
  }
}

void SetDebugEnabled(bool enabled) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.debugEnabled = enabled;
}

bool IsDebugEnabled() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  return state.debugEnabled;
}

void AddSink(LogSink* sink, bool allLevels) {
  if (sink == nullptr) {
    return;
  }
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.push_back({sink, allLevels});
}

void RemoveSink(LogSink* sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase_if(state.sinks, [sink](const SinkEntry& e) { return e.sink == sink; });
}

void SetStderrEnabled(bool enabled) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.stderrEnabled = enabled;
}

}  // namespace Log

// Captured lines have a mutex of their own so a test may read them while a background thread logs.
namespace {
std::mutex& CaptureMutex() {
  static std::mutex* mutex = new std::mutex();
  return *mutex;
}
}  // namespace

CaptureLogSink::CaptureLogSink() { Log::AddSink(this, true); }

CaptureLogSink::~CaptureLogSink() { Log::RemoveSink(this); }

void CaptureLogSink::Write(LogLevel level, std::string_view line) {
  std::lock_guard lock(CaptureMutex());
  lines.push_back({level, std::string(line)});
}

std::vector<CaptureLogSink::Line> CaptureLogSink::Lines() const {
  std::lock_guard lock(CaptureMutex());
  return lines;
}

bool CaptureLogSink::Contains(std::string_view text) const {
  std::lock_guard lock(CaptureMutex());
  return std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.text.find(text) != std::string::npos; });
}

bool CaptureLogSink::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(CaptureMutex());
  return std::any_of(lines.begin(), lines.end(),
                     [&](const Line& l) { return l.level == level && l.text.find(text) != std::string::npos; });
}

void CaptureLogSink::Clear() {
  std::lock_guard lock(CaptureMutex());
  lines.clear();
}

}  // namespace engine
