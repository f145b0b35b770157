#pragma once
// Runs the sequences of one world (see Coroutine.h for the guarantees).
#include "platform/engine/sequence/CoroutineStd.h"
#include <memory>
#include <vector>

#include "platform/engine/sequence/Coroutine.h"

namespace engine {

class Behaviour;
class World;

enum class WaitKind : std::uint8_t {
  NONE,
  NEXT_FRAME,
  SECONDS,
  SECONDS_REALTIME,
  UNTIL,
  WHILE,
  END_OF_FRAME,
  SEQUENCE
};

struct SequenceRecord {
  co::coroutine_handle<Coroutine::promise_type> root;
  co::coroutine_handle<> leaf;  // innermost suspended coroutine of the chain
  Behaviour* owner = nullptr;
  std::function<bool()> condition;
  double deadline = 0.0;
  SequenceHandle awaited;
  int notBeforeFrame = 0;
  std::int32_t activeIndex = -1;
  std::uint32_t index = 0;
  std::uint32_t generation = 1;
  WaitKind wait = WaitKind::NONE;
  bool live = false;
  bool running = false;
  bool stopRequested = false;
};

class SequenceScheduler {
 public:
  explicit SequenceScheduler(World& world);
  ~SequenceScheduler();

  SequenceHandle Start(Behaviour* owner, Coroutine sequence);
  // Stops the sequence if it is live (and, when owner is given, owned by it).
  void Stop(SequenceHandle handle, const Behaviour* owner = nullptr);
  void StopAll(Behaviour* owner);
  // Every sequence of the world (teardown).
  void StopEverything();
  bool IsRunning(SequenceHandle handle) const;
  std::size_t liveCount() const { return liveCount_; }

  // The frame's sequence pass and end-of-frame pass (called by the world).
  void Tick();
  void TickEndOfFrame();

  // The record whose code is running now (waits register themselves on it), or null.
  static SequenceRecord* Running();
  // Registers a wait on the running sequence; used by the awaitables.
  void Suspend(co::coroutine_handle<> leaf, WaitKind kind);
  World& world() { return world_; }

 private:
  bool Ready(const SequenceRecord& r) const;
  void Resume(SequenceRecord* r);
  void Finish(SequenceRecord* r);
  void StopRecord(SequenceRecord* r);
  SequenceRecord* Resolve(SequenceHandle h) const;
  void CompactActive();

  World& world_;
  std::vector<std::unique_ptr<SequenceRecord>> slots_;  // [0] unused: all-zero handles are empty
  std::vector<std::uint32_t> free_;
  std::vector<SequenceRecord*> active_;  // start order; null after finishing
  std::size_t liveCount_ = 0;
  bool inEndOfFramePass_ = false;
  bool activeHasHoles_ = false;
};

}  // namespace engine
