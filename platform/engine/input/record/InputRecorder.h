#pragma once
// Records every event injected into the world's input queue (window, bots, taps of the
// autoplay driver) with the frame that latches it, and writes the recording when finished.
//
// The recorder polls last among the systems, so a window's events of the frame are stamped with
// that frame; events injected during the last frame are never latched and are not recorded.
#include <string>
#include <vector>

#include "platform/engine/input/record/InputRecording.h"
#include "platform/engine/world/System.h"

namespace engine::record {

class InputRecorder : public System {
 public:
  InputRecorder(std::string path, std::uint32_t seed, double frameSeconds, std::vector<std::string> args);

  int Order() const override { return 1 << 30; }
  void OnAttach(World& world) override;
  void OnDetach(World& world) override;
  void OnPollInput(World& world) override;

  // Writes the file once (later calls return the first result); false with a logged error.
  bool Finish();
  const Recording& recording() const { return recording_; }

 private:
  std::string path_;
  Recording recording_;
  std::vector<InputEvent> pending_;
  World* world_ = nullptr;
  bool finished_ = false, saved_ = false;
};

}  // namespace engine::record
