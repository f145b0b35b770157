/*
 * Turns a recorded input run into line-based text and back, and moves that text to and from disk.
 * Saving builds the text in memory, writes a temporary file and renames it over the target;
 * loading reads the file whole and checks it line by line. Both directions share the header word,
 * the event names and the number helpers, so a format change touches both sides. Failures return
 * false with a message, and the caller's recording is replaced only once the whole text has been
 * accepted.
 */
#include "platform/engine/input/record/InputRecording.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <type_traits>

#include "platform/engine/math/NumberText.h"

namespace engine::record {

namespace {

constexpr const char* MAGIC = "loolevels-input";

// Each name must stay a single word, since the parser splits event lines at whitespace and counts
// the pieces.
const char* TypeName(InputEvent::Type t) {
  switch (t) {
    case InputEvent::Type::POINTER_DOWN:
      return "down";
    case InputEvent::Type::POINTER_MOVE:
      return "move";
    case InputEvent::Type::POINTER_UP:
      return "up";
    case InputEvent::Type::POINTER_CANCEL:
      return "cancel";
    case InputEvent::Type::KEY_DOWN:
      return "keydown";
    case InputEvent::Type::KEY_UP:
      return "keyup";
    case InputEvent::Type::AXIS:
      return "axis";
    case InputEvent::Type::TEXT:
      return "text";
  }
  return "?";
}

// Asks TypeName for the spelling of each listed type, so the words exist once; a new type needs a
// case there and an entry in this list. An unknown name leaves `t` unchanged.
bool TypeFromName(const std::string& s, InputEvent::Type& t) {
  static const InputEvent::Type all[] = {InputEvent::Type::POINTER_DOWN, InputEvent::Type::POINTER_MOVE,
                                         InputEvent::Type::POINTER_UP,   InputEvent::Type::POINTER_CANCEL,
                                         InputEvent::Type::KEY_DOWN,     InputEvent::Type::KEY_UP,
                                         InputEvent::Type::AXIS,         InputEvent::Type::TEXT};
  for (InputEvent::Type c : all)
    if (s == TypeName(c)) {
      t = c;
      return true;
    }
  return false;
}

template <class T>
std::string Exact(T v) {
  if constexpr (std::is_floating_point_v<T>) {
    return ShortestText(v);
  } else {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
  }
}

template <class T>
bool ParseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    return ParseReal(s, out);
  } else {
    // from_chars stops at the first character that does not fit, so the end pointer is checked
    // too: "12x" would otherwise pass as 12. A value out of range for T fails through `ec`.
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
  }
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> w;
  std::istringstream in(line);
  std::string s;
  while (in >> s) w.push_back(s);
  return w;
}

}  // namespace

std::string SerializeRecording(const Recording& r) {
  std::string out;
  out += std::string(MAGIC) + " " + std::to_string(Recording::FORMAT_VERSION) + "\n";
  out += "seed " + std::to_string(r.seed) + "\n";
  out += "frame_seconds " + Exact(r.frameSeconds) + "\n";
  for (const std::string& a : r.args) out += "arg " + a + "\n";
  // Frame lengths and events interleave by frame so the file reads in run order.
  std::size_t d = 0;
  for (std::size_t i = 0; i <= r.events.size(); ++i) {
    // One extra pass after the last event uses the largest int as its frame, which flushes the
    // remaining dt lines. Events at frames 3 and 5 with lengths at 2 and 4 come out as dt 2, e 3,
    // dt 4, e 5.
    int frame = i < r.events.size() ? r.events[i].frame : 0x7FFFFFFF;
    for (; d < r.frameLengths.size() && r.frameLengths[d].frame <= frame; ++d)
      out += "dt " + std::to_string(r.frameLengths[d].frame) + " " + Exact(r.frameLengths[d].seconds) + "\n";
    if (i == r.events.size()) break;
    const InputEvent& e = r.events[i].event;
    // The character is written as its number: a space becomes 32 and still counts as one of the
    // eight words the parser expects.
    out += "e " + std::to_string(r.events[i].frame) + " " + TypeName(e.type) + " " + std::to_string(e.id) + " " +
           Exact(e.position.x) + " " + Exact(e.position.y) + " " + Exact(e.value) + " " +
           std::to_string(static_cast<std::uint32_t>(e.character)) + "\n";
  }
  out += "end " + std::to_string(r.frames) + "\n";
  return out;
}

bool ParseRecording(const std::string& text, Recording& out, std::string& error) {
  // Absent seed or frame_seconds lines keep the defaults of this local, 1 and 1/60.
  Recording r;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  bool ended = false;
  int lastFrame = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    // getline splits at the newline alone, so CRLF text would keep a carriage return and fail the
    // header comparison.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (lineNo == 1) {
      if (line != std::string(MAGIC) + " " + std::to_string(Recording::FORMAT_VERSION))
        return fail("not an input recording of format " + std::to_string(Recording::FORMAT_VERSION));
      continue;
    }
    if (line.empty()) continue;
    if (ended) return fail("text after the end line");
    // Handled before the split into words, so an option containing spaces survives whole.
    if (line.rfind("arg ", 0) == 0) {
      r.args.push_back(line.substr(4));
      continue;
    }
    std::vector<std::string> w = Words(line);
    const std::string& key = w[0];
    if (key == "seed") {
      if (w.size() != 2 || !ParseNumber(w[1], r.seed)) return fail("bad seed");
    } else if (key == "frame_seconds") {
      // The negated comparison also refuses NaN, for which `> 0.0` is false.
      if (w.size() != 2 || !ParseNumber(w[1], r.frameSeconds) || !(r.frameSeconds > 0.0) || r.frameSeconds > 1.0)
        return fail("bad frame length");
    } else if (key == "dt") {
      FrameLength f;
      if (w.size() != 3 || !ParseNumber(w[1], f.frame) || !ParseNumber(w[2], f.seconds) || f.frame < 1 ||
          !(f.seconds >= 0.0) || f.seconds > 1.0)
        return fail("bad frame length line");
      // A frame has at most one length, so these must strictly rise; events may share a frame and
      // only must not go back.
      if (!r.frameLengths.empty() && f.frame <= r.frameLengths.back().frame) return fail("frames out of order");
      r.frameLengths.push_back(f);
    } else if (key == "e") {
      RecordedEvent re;
      std::uint32_t ch = 0;
      if (w.size() != 8 || !ParseNumber(w[1], re.frame) || re.frame < 1 || !TypeFromName(w[2], re.event.type) ||
          !ParseNumber(w[3], re.event.id) || !ParseNumber(w[4], re.event.position.x) ||
          !ParseNumber(w[5], re.event.position.y) || !ParseNumber(w[6], re.event.value) || !ParseNumber(w[7], ch))
        return fail("bad event line");
      if (re.frame < lastFrame) return fail("frames out of order");
      lastFrame = re.frame;
      re.event.character = static_cast<char32_t>(ch);
      r.events.push_back(re);
    } else if (key == "end") {
      if (w.size() != 2 || !ParseNumber(w[1], r.frames) || r.frames < 0) return fail("bad end line");
      // lastFrame is still 0 without events, so an eventless recording may end at frame 0.
      if (r.frames < lastFrame) return fail("events after the last frame");
      ended = true;
    } else {
      return fail("unknown record '" + key + "'");
    }
  }
  if (lineNo == 0) {
    error = "empty file";
    return false;
  }
  if (!ended) {
    ++lineNo;
    return fail("no end line (the recorded run did not finish)");
  }
  out = std::move(r);
  return true;
}

bool LoadRecording(const std::string& path, Recording& out, std::string& error) {
  std::error_code ec;
  std::ifstream f(path, std::ios::binary);
  // Some platforms open a directory as a stream without error, so the kind of file is checked as
  // well.
  if (!f || !std::filesystem::is_regular_file(path, ec)) {
    error = "cannot read '" + path + "'";
    return false;
  }
  std::ostringstream text;
  text << f.rdbuf();
  if (f.bad()) {
    error = "cannot read '" + path + "'";
    return false;
  }
  if (!ParseRecording(text.str(), out, error)) {
    error = "'" + path + "': " + error;
    return false;
  }
  return true;
}

bool SaveRecording(const std::string& path, const Recording& recording, std::string& error) {
  namespace fs = std::filesystem;
  std::string temporary = path + ".tmp";
  {
    // The inner scope closes the stream before the rename, which Windows refuses for a file that
    // is still open.
    std::ofstream f(temporary, std::ios::binary | std::ios::trunc);
    if (!f) {
      error = "cannot write '" + temporary + "'";
      return false;
    }
    std::string text = SerializeRecording(recording);
    f.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Pushes buffered bytes out now, so a full disk shows in the stream state before the old file
    // is replaced.
    f.flush();
    if (!f) {
      error = "cannot write '" + temporary + "'";
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temporary, path, ec);
  if (ec) {
    // The message is built first because the remove below overwrites `ec`.
    error = "cannot rename '" + temporary + "' to '" + path + "': " + ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace engine::record
