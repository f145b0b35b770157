/*
 * Runs coroutines a frame at a time: a started sequence executes at once up to its first wait, and
 * later passes resume it when that wait is over. Its state lives in a reusable slot, addressed
 * from outside by index and generation, while code inside the sequence finds its record through
 * one process-wide pointer. A wait writes its data to that record, and Suspend adds the leaf, the
 * wait kind and the earliest frame, which Tick and TickEndOfFrame then test. Nested coroutines
 * hand control to each other directly, moving only the record's leaf.
 */
#include "platform/engine/sequence/SequenceScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/World.h"

namespace engine {

namespace {
// Null while no sequence code runs. Resume saves and restores it, so a sequence that starts
// another becomes the running one again afterwards.
SequenceRecord* gRunning = nullptr;
// Time comparisons tolerate the rounding of summed frame lengths.
constexpr double TIME_EPSILON = 1e-6;

SequenceScheduler* CurrentScheduler() {
  World* w = World::Current();
  return w ? &w->sequences() : nullptr;
}
}  // namespace

// Slot 0 holds a null pointer; Resolve rejects index 0 before it would dereference it.
SequenceScheduler::SequenceScheduler(World& world) : world_(world) { slots_.emplace_back(); }

SequenceScheduler::~SequenceScheduler() { StopEverything(); }

SequenceRecord* SequenceScheduler::Running() { return gRunning; }

SequenceHandle SequenceScheduler::Start(Behaviour* owner, Coroutine sequence) {
  if (!sequence.IsValid()) return {};
  SequenceRecord* r;
  if (!free_.empty()) {
    r = slots_[free_.back()].get();
    free_.pop_back();
  } else {
    slots_.push_back(std::make_unique<SequenceRecord>());
    r = slots_.back().get();
    r->index = static_cast<std::uint32_t>(slots_.size() - 1);
  }
  // The record owns the frame from here on, and Finish destroys it.
  r->root = sequence.Release();
  r->leaf = r->root;
  r->owner = owner;
  r->live = true;
  r->stopRequested = false;
  r->wait = WaitKind::NONE;
  ++owner->sequenceCount_;
  ++liveCount_;
  r->activeIndex = static_cast<std::int32_t>(active_.size());
  active_.push_back(r);
  // Taken before Resume, since the sequence may finish inside it and bump the generation; the
  // caller then gets a handle that reads as not running.
  SequenceHandle h{r->index, r->generation};
  Resume(r);
  return h;
}

void SequenceScheduler::Resume(SequenceRecord* r) {
  SequenceRecord* previous = gRunning;
  gRunning = r;
  r->running = true;
  // Cleared before resuming, because the next wait writes its own kind and condition during
  // resume() and clearing afterwards would wipe them.
  r->wait = WaitKind::NONE;
  r->condition = nullptr;
  r->leaf.resume();
  r->running = false;
  gRunning = previous;
  // A sequence that asked to stop itself can be destroyed only now, when control has left its
  // frame.
  if (r->root.done() || r->stopRequested) Finish(r);
}

void SequenceScheduler::Finish(SequenceRecord* r) {
  if (!r->live) return;
  r->live = false;
  if (r->activeIndex >= 0 && active_[r->activeIndex] == r) {
    // Nulled, not erased: the passes walk active_ by index, and an erase would shift entries under
    // them.
    active_[r->activeIndex] = nullptr;
    activeHasHoles_ = true;
  }
  r->activeIndex = -1;
  if (r->owner) --r->owner->sequenceCount_;
  --liveCount_;
  // Makes old handles stale: {3, 5} no longer resolves once slot 3 is at generation 6. Wrap-around
  // skips 0.
  if (++r->generation == 0) r->generation = 1;
  // The handle is copied out and the slot freed before the destroy, as destructors of the frame's
  // locals may call the scheduler and must find this record already finished.
  auto root = r->root;
  r->root = {};
  r->leaf = {};
  r->owner = nullptr;
  r->condition = nullptr;
  free_.push_back(r->index);
  // Destroying the root frame destroys the nested ones it awaits (their owners are its locals).
  if (root) root.destroy();
}

SequenceRecord* SequenceScheduler::Resolve(SequenceHandle h) const {
  if (h.index == 0 || h.index >= slots_.size()) return nullptr;
  SequenceRecord* r = slots_[h.index].get();
  return r->live && r->generation == h.generation ? r : nullptr;
}

bool SequenceScheduler::IsRunning(SequenceHandle h) const {
  SequenceRecord* r = Resolve(h);
  return r && !r->stopRequested;
}

void SequenceScheduler::StopRecord(SequenceRecord* r) {
  if (!r->running) {
    Finish(r);
    return;
  }
  // Running now (it stopped itself or its owner): it ends at its next suspension. The owner is
  // let go at once, as it may be destroyed before then.
  r->stopRequested = true;
  // Clearing the owner also keeps Finish from lowering its count a second time.
  if (r->owner) {
    --r->owner->sequenceCount_;
    r->owner = nullptr;
  }
}

void SequenceScheduler::Stop(SequenceHandle h, const Behaviour* owner) {
  SequenceRecord* r = Resolve(h);
  if (!r || r->stopRequested || (owner && r->owner != owner)) return;
  StopRecord(r);
}

void SequenceScheduler::StopAll(Behaviour* owner) {
  // The size is read again each round, since destroying a frame can run code that starts sequences
  // and grows active_.
  for (std::size_t i = 0; i < active_.size() && owner->sequenceCount_ > 0; ++i) {
    SequenceRecord* r = active_[i];
    if (r && r->owner == owner) StopRecord(r);
  }
}

void SequenceScheduler::StopEverything() {
  for (std::size_t i = 0; i < active_.size(); ++i)
    if (SequenceRecord* r = active_[i]) StopRecord(r);
}

void SequenceScheduler::Suspend(co::coroutine_handle<> leaf, WaitKind kind) {
  SequenceRecord* r = gRunning;
  r->leaf = leaf;
  r->wait = kind;
  // A wait made in frame 10 is due from frame 11. An end-of-frame wait made in frame 10 is due in
  // that same frame, unless the end-of-frame pass is already running, which moves it to 11.
  r->notBeforeFrame = world_.time().frameCount + (kind == WaitKind::END_OF_FRAME && !inEndOfFramePass_ ? 0 : 1);
}

bool SequenceScheduler::Ready(const SequenceRecord& r) const {
  const TimeState& t = world_.time();
  if (t.frameCount < r.notBeforeFrame) return false;
  switch (r.wait) {
    case WaitKind::NEXT_FRAME:
      return true;
    case WaitKind::SECONDS:
      // With a deadline of 1.0, a summed time of 0.9999995 already counts as reached.
      return t.time + TIME_EPSILON >= r.deadline;
    case WaitKind::SECONDS_REALTIME:
      return t.unscaledTime + TIME_EPSILON >= r.deadline;
    case WaitKind::UNTIL:
      return r.condition();
    case WaitKind::WHILE:
      return !r.condition();
    case WaitKind::SEQUENCE:
      return !IsRunning(r.awaited);
    default:
      return false;
  }
}

void SequenceScheduler::Tick() {
  // Sequences started during the pass lie beyond n: Start has already run them to their first
  // wait.
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    SequenceRecord* r = active_[i];
    if (!r || r->running || r->wait == WaitKind::END_OF_FRAME) continue;
    if (!Ready(*r)) continue;
    // Resume may free the slot for a new sequence, so the outcome is checked through this handle
    // and not through r.
    SequenceHandle h{r->index, r->generation};
    Resume(r);
    if (IsRunning(h)) continue;
    // Sequences awaiting this one resume in this same pass, also those tested before it.
    for (std::size_t j = 0; j < i; ++j) {
      SequenceRecord* w = active_[j];
      // If A at 0 awaits B at 1, A was tested before B ended, so it is resumed here. Entries after
      // i test the awaited handle on their own turn.
      if (w && !w->running && w->wait == WaitKind::SEQUENCE && w->awaited.index == h.index &&
          w->awaited.generation == h.generation)
        Resume(w);
    }
  }
  CompactActive();
}

void SequenceScheduler::TickEndOfFrame() {
  inEndOfFramePass_ = true;
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    SequenceRecord* r = active_[i];
    if (!r || r->running || r->wait != WaitKind::END_OF_FRAME) continue;
    if (world_.time().frameCount >= r->notBeforeFrame) Resume(r);
  }
  inEndOfFramePass_ = false;
  CompactActive();
}

void SequenceScheduler::CompactActive() {
  // Put off while a sequence runs, as a pass further up the stack may still be indexing active_.
  if (!activeHasHoles_ || gRunning) return;
  std::size_t w = 0;
  for (std::size_t i = 0; i < active_.size(); ++i)
    if (SequenceRecord* r = active_[i]) {
      // Finish clears entries by activeIndex, so it must follow the move: [A, null, B] becomes [A,
      // B] with B at 1.
      r->activeIndex = static_cast<std::int32_t>(w);
      active_[w++] = r;
    }
  active_.resize(w);
  activeHasHoles_ = false;
}

// ---- awaitables ----

namespace {
// On null the awaitable registers nothing, yet the coroutine stays suspended.
SequenceScheduler* SchedulerForWait() {
  SequenceScheduler* s = CurrentScheduler();
  if (!s || !SequenceScheduler::Running()) {
    // A coroutine resumed outside the scheduler: nothing can resume it again.
    Log::Error("Sequence wait outside a started sequence; it will never resume");
    return nullptr;
  }
  return s;
}
}  // namespace

bool SequenceHandle::IsRunning() const {
  SequenceScheduler* s = CurrentScheduler();
  return s && s->IsRunning(*this);
}

void SequenceHandle::await_suspend(co::coroutine_handle<> h) const {
  if (SequenceScheduler* s = SchedulerForWait()) {
    SequenceScheduler::Running()->awaited = *this;
    s->Suspend(h, WaitKind::SEQUENCE);
  }
}

void NextFrame::await_suspend(co::coroutine_handle<> h) const {
  if (SequenceScheduler* s = SchedulerForWait()) s->Suspend(h, WaitKind::NEXT_FRAME);
}

void WaitSeconds::await_suspend(co::coroutine_handle<> h) const {
  if (SequenceScheduler* s = SchedulerForWait()) {
    SequenceScheduler::Running()->deadline = s->world().time().time + seconds;
    s->Suspend(h, WaitKind::SECONDS);
  }
}

void WaitSecondsRealtime::await_suspend(co::coroutine_handle<> h) const {
  if (SequenceScheduler* s = SchedulerForWait()) {
    SequenceScheduler::Running()->deadline = s->world().time().unscaledTime + seconds;
    s->Suspend(h, WaitKind::SECONDS_REALTIME);
  }
}

void WaitUntil::await_suspend(co::coroutine_handle<> h) {
  if (SequenceScheduler* s = SchedulerForWait()) {
    SequenceScheduler::Running()->condition = std::move(condition);
    s->Suspend(h, WaitKind::UNTIL);
  }
}

void WaitWhile::await_suspend(co::coroutine_handle<> h) {
  if (SequenceScheduler* s = SchedulerForWait()) {
    SequenceScheduler::Running()->condition = std::move(condition);
    s->Suspend(h, WaitKind::WHILE);
  }
}

void EndOfFrame::await_suspend(co::coroutine_handle<> h) const {
  if (SequenceScheduler* s = SchedulerForWait()) s->Suspend(h, WaitKind::END_OF_FRAME);
}

// ---- Coroutine ----

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
  if (this != &other) {
    // The frame held so far is destroyed, and the source is emptied so that the new one has a
    // single owner.
    if (h_) h_.destroy();
    h_ = other.h_;
    other.h_ = {};
  }
  return *this;
}

Coroutine::~Coroutine() {
  if (h_) h_.destroy();
}

// Remembers the parent as continuation, makes the child the leaf and returns it, so it starts
// without a nested resume() call.
co::coroutine_handle<> Coroutine::await_suspend(co::coroutine_handle<> awaiting) noexcept {
  h_.promise().continuation = awaiting;
  if (SequenceRecord* r = SequenceScheduler::Running()) r->leaf = h_;
  return h_;
}

co::coroutine_handle<> Coroutine::promise_type::FinalAwaiter::await_suspend(
    co::coroutine_handle<promise_type> h) noexcept {
  co::coroutine_handle<> next = h.promise().continuation;
  SequenceRecord* r = SequenceScheduler::Running();
  // Without a parent, or after a stop request, the no-op handle returns control to Resume, which
  // finishes the record.
  if (next && !(r && r->stopRequested)) {
    if (r) r->leaf = next;
    return next;
  }
  return co::noop_coroutine();
}

void Coroutine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Sequence stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Sequence stopped by an exception");
  }
  // Ends the whole chain: FinalAwaiter sees the flag and does not resume the parent.
  if (SequenceRecord* r = SequenceScheduler::Running()) r->stopRequested = true;
}

}  // namespace engine
