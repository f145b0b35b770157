/*
 * Feeds a recording back into the world's input queue frame by frame. While attached, a filter
 * ties acceptance of events to a flag that is raised just around the replayer's own injections.
 * Each poll compares the frame's length with the recorded one, injects the events that are due,
 * and requests quit once the recorded frame count is reached. Two cursors move forward through the
 * ascending lists, so each entry is visited once.
 */
#include "platform/engine/input/record/InputReplayer.h"

#include "platform/engine/log/Log.h"
#include "platform/engine/world/World.h"

namespace engine::record {

InputReplayer::InputReplayer(Recording recording) : recording_(std::move(recording)) {}

void InputReplayer::OnAttach(World& world) {
  world.inputQueue().SetFilter([this](const InputEvent&) { return injecting_; });
}

// The filter captured `this`, so it must be gone before the replayer is.
void InputReplayer::OnDetach(World& world) { world.inputQueue().SetFilter(nullptr); }

void InputReplayer::OnPollInput(World& world) {
  int frame = world.time().frameCount;
  // The usual length applies unless a dt entry names this very frame: with 1/60 and "dt 5 0.02",
  // frame 5 expects 0.02 and frame 6 expects 1/60 again.
  float expected = static_cast<float>(recording_.frameSeconds);
  while (nextLength_ < recording_.frameLengths.size() && recording_.frameLengths[nextLength_].frame < frame)
    ++nextLength_;
  if (nextLength_ < recording_.frameLengths.size() && recording_.frameLengths[nextLength_].frame == frame)
    expected = static_cast<float>(recording_.frameLengths[nextLength_].seconds);
  if (world.time().unscaledDeltaTime != expected && frame <= recording_.frames) {
    // Every divergence is counted, but only the first is logged.
    if (divergences_++ == 0)
      Log::Error("Input replay: frame " + std::to_string(frame) + " lasts " +
                 std::to_string(world.time().unscaledDeltaTime) + " s, the recording " + std::to_string(expected) +
                 " s; the replay may differ from the recorded run");
  }

  InputQueue& queue = world.inputQueue();
  injecting_ = true;
  // `<=` rather than `==` lets events of a frame that was never polled arrive late instead of
  // blocking the cursor.
  for (; nextEvent_ < recording_.events.size() && recording_.events[nextEvent_].frame <= frame; ++nextEvent_) {
    const InputEvent& e = recording_.events[nextEvent_].event;
    switch (e.type) {
      case InputEvent::Type::POINTER_DOWN:
        queue.InjectPointerDown(e.position, e.id);
        break;
      case InputEvent::Type::POINTER_MOVE:
        queue.InjectPointerMove(e.position, e.id);
        break;
      case InputEvent::Type::POINTER_UP:
        queue.InjectPointerUp(e.position, e.id);
        break;
      case InputEvent::Type::POINTER_CANCEL:
        queue.InjectPointerCancel(e.id);
        break;
      case InputEvent::Type::KEY_DOWN:
        queue.InjectKeyDown(e.id);
        break;
      case InputEvent::Type::KEY_UP:
        queue.InjectKeyUp(e.id);
        break;
      case InputEvent::Type::AXIS:
        queue.InjectAxis(e.id, e.value);
        break;
      case InputEvent::Type::TEXT:
        queue.InjectText(e.character);
        break;
    }
  }
  injecting_ = false;
  if (frame >= recording_.frames && !finished_) {
    finished_ = true;
    Log::Info("Input replay: the recording's " + std::to_string(recording_.frames) + " frames have been replayed");
    world.quitRequested = true;  // the recorded run ended after this frame
  }
}

}  // namespace engine::record
