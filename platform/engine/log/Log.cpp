/*
 * Passes each log line, with control characters escaped, to stderr and to the registered sinks.
 * One leaked state object holds the sink list and both switches, and its mutex is held during the
 * whole delivery. The debug switch filters the lower levels, while sinks registered for all levels
 * bypass it. The capturing sink registers itself for its lifetime and keeps copies of lines under
 * a second mutex.
 */
#include "platform/engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>

namespace engine {

namespace {

// The sink is borrowed, so its owner must remove it before destroying it.
struct SinkEntry {
  LogSink* sink;
  bool allLevels;
};

class StderrSink final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view line) override {
    // A string_view need not end in a null, so the length is passed as the precision.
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

// Relies on the enum's order: IMPORTANT and ERROR must stay the highest values.
bool AlwaysWritten(LogLevel level) { return level >= LogLevel::IMPORTANT; }

// Takes an unsigned char because bytes from 0x80 up may be negative as char and would count as
// below 0x20, which would escape UTF-8 text.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// One written line is one line of the log: a newline or terminal escape inside a message (a
// service reply, a player id) is shown escaped instead of forging lines or recolouring a terminal.
std::string Escaped(std::string_view line) {
  static const char* HEX = "0123456789abcdef";
  std::string out;
  out.reserve(line.size() + 8);
  for (const char ch : line) {
    const auto c = static_cast<unsigned char>(ch);
    if (!IsControl(c)) {
      out += ch;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += "\\x";
      // High half first, then low: 0x1b gives digits 1 and 11, written as \x1b.
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}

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

void Write(LogLevel level, std::string_view text) {
  // Declared outside the branch because `text` may point into it until the sinks have run.
  std::string escaped;
  if (std::any_of(text.begin(), text.end(), [](char c) { return IsControl(static_cast<unsigned char>(c)); })) {
    escaped = Escaped(text);
    text = escaped;
  }
  const std::string_view line = text;
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  const bool passesSwitch = state.debugEnabled || AlwaysWritten(level);
  // The switches are independent: turning stderr off silences even ERROR there, while added sinks
  // still receive it.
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
  // Duplicates are not checked, so a sink added twice gets each line twice.
  state.sinks.push_back({sink, allLevels});
}

// Waits for the mutex, so no Write to this sink is still running through the log once it returns;
// all its entries go.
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
// Shared by all capture sinks. Write takes it while the log's mutex is held, so code holding it
// must not log, or two threads could deadlock.
std::mutex& CaptureMutex() {
  static std::mutex* mutex = new std::mutex();
  return *mutex;
}
}  // namespace

CaptureLogSink::CaptureLogSink() { Log::AddSink(this, true); }

CaptureLogSink::~CaptureLogSink() { Log::RemoveSink(this); }

void CaptureLogSink::Write(LogLevel level, std::string_view line) {
  std::lock_guard lock(CaptureMutex());
  // Copies the text, since the view is valid just during the call.
  lines.push_back({level, std::string(line)});
}

std::vector<CaptureLogSink::Line> CaptureLogSink::Lines() const {
  std::lock_guard lock(CaptureMutex());
  return lines;
}

// Searches lines as delivered, so a newline must be looked for as a backslash and an n. An empty
// text matches as soon as one line exists.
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
