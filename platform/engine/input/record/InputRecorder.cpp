/*
 * Captures input by installing a filter on the world's queue, collecting events in a pending list
 * and stamping them with a frame number at each poll. Detaching or calling Finish removes the
 * filter and saves the recording.
 */
#include "platform/engine/input/record/InputRecorder.h"

#include "platform/engine/log/Log.h"
#include "platform/engine/world/World.h"

namespace engine::record {

InputRecorder::InputRecorder(std::string path, std::uint32_t seed, double frameSeconds, std::vector<std::string> args)
    : path_(std::move(path)) {
  recording_.seed = seed;
  recording_.frameSeconds = frameSeconds;
  recording_.args = std::move(args);
}

void InputRecorder::OnAttach(World& world) {
  world_ = &world;
  // The filter captures this, so it must be removed before the recorder is destroyed. Returning
  // true lets the event reach the game as usual.
  world.inputQueue().SetFilter([this](const InputEvent& e) {
    pending_.push_back(e);
    return true;
  });
}

void InputRecorder::OnDetach(World& world) {
  world.inputQueue().SetFilter(nullptr);
  // Finish must run before world_ is cleared, since it still uses it.
  Finish();
  world_ = nullptr;
}

void InputRecorder::OnPollInput(World& world) {
  int frame = world.time().frameCount;
  recording_.frames = frame;
  // Frame lengths are compared as the engine keeps them (float), so a replay sees the same bits.
  float dt = world.time().unscaledDeltaTime;
  // Only frames that differ from the nominal length are stored: at 1/60 s, a frame 12 lasting 0.02
  // s adds {12, 0.02}.
  if (dt != static_cast<float>(recording_.frameSeconds)) recording_.frameLengths.push_back({frame, dt});
  for (const InputEvent& e : pending_) recording_.events.push_back({frame, e});
  pending_.clear();
}

bool InputRecorder::Finish() {
  if (finished_) return saved_;
  // Set before saving, so a failed save is not retried; OnDetach after an explicit Finish writes
  // nothing more.
  finished_ = true;
  if (world_) world_->inputQueue().SetFilter(nullptr);
  std::string error;
  saved_ = SaveRecording(path_, recording_, error);
  if (saved_)
    Log::Info("Input recording: " + std::to_string(recording_.events.size()) + " events over " +
              std::to_string(recording_.frames) + " frames written to '" + path_ + "'");
  else
    Log::Error("Input recording: " + error);
  return saved_;
}

}  // namespace engine::record
