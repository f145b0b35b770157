#pragma once
// Timed sequences: C++20 coroutines owned by a behaviour.
//
//   Coroutine Blink(float gap) {
//     while (true) { Toggle(); co_await WaitSeconds(gap); }
//   }
//   SequenceHandle h = StartCoroutine(Blink(0.5f));
//
// Pass what a sequence needs as parameters by value (or pointers to things that outlive it): a
// reference parameter or a lambda capture is not copied into the coroutine frame.
//
// Guarantees:
// - StartCoroutine runs the body at once, inside the call, up to its first suspending wait.
// - Waits are tested once per frame, after every Update and before the tweens and LateUpdate,
//   in the order the sequences were started; a sequence started during that pass is first
//   tested in the next frame. A sequence awaiting another resumes in the pass the other ends in. Every wait suspends
//   for at least until the next frame's test, except WaitUntil/WaitWhile already met (no suspension at all), co_await
//   of a nested Coroutine (runs at once, inline) and co_await of a finished handle.
// - EndOfFrame resumes after rendering, at the very end of the frame it was set in.
// - A sequence stops when StopCoroutine/StopAllCoroutines is called, when its owner's Destroy is
//   requested, or when its owner's object is deactivated. Stopping destroys the coroutine frame
//   (locals are destructed) at once, or, when called from inside the sequence itself, at its
//   next suspension (the code up to there still runs).
// - WaitSeconds uses scaled game time; WaitSecondsRealtime uses unscaled time. Both are virtual
//   in headless runs, so they advance with the stepped frames.
#include "platform/engine/sequence/CoroutineStd.h"
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

struct SequenceRecord;

// Weak name of a started sequence: all-zero when empty; co_await it to wait until it ends.
struct SequenceHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }

  bool await_ready() const { return !IsRunning(); }
  void await_suspend(co::coroutine_handle<> h) const;
  void await_resume() const {}
};

class Coroutine {
 public:
  struct promise_type {
    co::coroutine_handle<> continuation;  // the awaiting coroutine, when nested

    Coroutine get_return_object() { return Coroutine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      co::coroutine_handle<> await_suspend(co::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Coroutine() = default;
  Coroutine(Coroutine&& other) noexcept : h_(other.h_) { other.h_ = {}; }
  Coroutine& operator=(Coroutine&& other) noexcept;
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine();

  bool IsValid() const { return static_cast<bool>(h_); }

  // co_await Child(): runs the child inline as part of this sequence; resumes after it ends.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  co::coroutine_handle<> await_suspend(co::coroutine_handle<> awaiting) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class SequenceScheduler;
  explicit Coroutine(co::coroutine_handle<promise_type> h) : h_(h) {}
  co::coroutine_handle<promise_type> Release() {
    auto h = h_;
    h_ = {};
    return h;
  }
  co::coroutine_handle<promise_type> h_;
};

// Resumes in the next frame's sequence pass.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// Resumes at the first sequence pass at least `seconds` of scaled game time after the wait began.
struct WaitSeconds {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// Same with unscaled (real, or virtual in headless runs) time.
struct WaitSecondsRealtime {
  float seconds;
  explicit WaitSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// GCC 12 miscompiles an aggregate built inside a co_await expression (a lambda, or a brace-
// initialised struct) when it holds by value something with a destructor (std::string,
// shared_ptr, containers): the member is copied to one place and read and destroyed at another.
// WaitUntil/WaitWhile therefore refuse such a lambda at compile time; for other aggregates
// (co_await Step(Args{name})) build them in a named local first. Capture pointers, references
// or numbers, or name the lambda first:
//   auto loaded = [request] { return request->IsDone(); };
//   co_await WaitUntil(loaded);
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#define LOOLEVELS_COAWAIT_CAPTURE_GUARD 1
#endif

template <class F>
constexpr bool SAFE_CONDITION_ARGUMENT =
#ifdef LOOLEVELS_COAWAIT_CAPTURE_GUARD
    std::is_lvalue_reference_v<F> || std::is_trivially_copyable_v<std::decay_t<F>> ||
    std::is_same_v<std::decay_t<F>, std::function<bool()>>;
#else
    true;
#endif

// Does not suspend when the condition already holds; else resumes at the first pass it holds.
struct WaitUntil {
  std::function<bool()> condition;
  template <class F>
  explicit WaitUntil(F&& c) : condition(static_cast<F&&>(c)) {
    static_assert(SAFE_CONDITION_ARGUMENT<F>,
                  "a lambda built inside co_await must not capture std::string/shared_ptr/containers by value "
                  "(GCC 12); capture a pointer or name the lambda first (see Coroutine.h)");
  }
  bool await_ready() const { return condition(); }
  void await_suspend(co::coroutine_handle<> h);
  void await_resume() const noexcept {}
};

// Does not suspend when the condition is already false; else resumes at the first pass it is.
struct WaitWhile {
  std::function<bool()> condition;
  template <class F>
  explicit WaitWhile(F&& c) : condition(static_cast<F&&>(c)) {
    static_assert(SAFE_CONDITION_ARGUMENT<F>,
                  "a lambda built inside co_await must not capture std::string/shared_ptr/containers by value "
                  "(GCC 12); capture a pointer or name the lambda first (see Coroutine.h)");
  }
  bool await_ready() const { return !condition(); }
  void await_suspend(co::coroutine_handle<> h);
  void await_resume() const noexcept {}
};

// Resumes at the end of the frame (after rendering).
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
