#pragma once
// A recording of a run's input: the seed, the frame length, and every injected input event with
// the number of the frame whose start latched it (World time frameCount, 1 in the first frame).
//
// Text format, one record per line, so a recording can be read and diffed:
//   loolevels-input 1
//   seed 12345
//   frame_seconds 0.016666666666666666
//   arg --autoplay                      (one line per option of the recorded run, in order)
//   dt <frame> <seconds>                (a frame whose length differs from frame_seconds)
//   e <frame> <type> <id> <x> <y> <value> <character>
//   end <frames>
// Numbers are written in their shortest exact form, so a replay injects the same bits.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/input/Input.h"

namespace engine::record {

struct RecordedEvent {
  int frame = 0;
  InputEvent event;
};

struct FrameLength {
  int frame = 0;
  double seconds = 0.0;
};

struct Recording {
  static constexpr int FORMAT_VERSION = 1;
  std::uint32_t seed = 1;
  double frameSeconds = 1.0 / 60.0;
  std::vector<std::string> args;
  std::vector<FrameLength> frameLengths;  // ascending frames
  std::vector<RecordedEvent> events;      // ascending frames, injection order within a frame
  int frames = 0;                         // frames the recorded run stepped
};

std::string SerializeRecording(const Recording& recording);
// False with a message naming the line on a malformed text.
bool ParseRecording(const std::string& text, Recording& out, std::string& error);
// Reads and parses a file; false with a message on a missing, unreadable or malformed file.
bool LoadRecording(const std::string& path, Recording& out, std::string& error);
// Temporary file beside it, then a rename: a crash leaves the old file or the new one.
bool SaveRecording(const std::string& path, const Recording& recording, std::string& error);

}  // namespace engine::record
