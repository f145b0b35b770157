#pragma once
// Replays a recording: live input (window, bots, the autoplay driver's taps) is dropped and the
// recorded events are injected at the start of the frames that latched them; the run stops
// after the recorded number of frames.
//
// The replay is faithful when the run steps the recorded frame lengths with the recorded seed;
// a frame of another length is logged once as a divergence.
#include "platform/engine/input/record/InputRecording.h"
#include "platform/engine/world/System.h"

namespace engine::record {

class InputReplayer : public System {
 public:
  explicit InputReplayer(Recording recording);

  int Order() const override { return 1 << 30; }
  void OnAttach(World& world) override;
  void OnDetach(World& world) override;
  void OnPollInput(World& world) override;

  bool finished() const { return finished_; }
  int frameLengthDivergences() const { return divergences_; }

 private:
  Recording recording_;
  std::size_t nextEvent_ = 0, nextLength_ = 0;
  bool injecting_ = false, finished_ = false;
  int divergences_ = 0;
};

}  // namespace engine::record
