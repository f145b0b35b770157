#pragma once
// Handles to running tweens and tween sequences.
//
// A handle names one tween in a TweenManager by slot and generation; it is all-zero when empty
// and reads as inactive once its tween has completed or been killed, so keeping one around is
// always safe. Every setter returns the handle for chaining and does nothing on a dead tween.
//
//   manager.To(getter, setter, 1.0f, 0.25f).SetEase(Ease::OUT_BACK).OnComplete([] { ... });
//
// Options are read when the tween starts (after its delay) except where said otherwise, so set
// them in the frame the tween is created.
#include <cstdint>
#include <functional>

#include "platform/engine/tween/Ease.h"

namespace engine {

class Object;
class TweenManager;

enum class LoopType : std::uint8_t {
  RESTART,  // every loop runs start -> end
  YOYO,     // odd loops run end -> start
};

class Tween {
 public:
  Tween() = default;

  // Waits this long (seconds) before starting; the start value is read when the wait ends.
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // count loops in all (1 = play once); -1 loops for ever. Sequences loop with RESTART only.
  Tween& SetLoops(int count, LoopType type = LoopType::RESTART);
  // Called once, after the final value has been applied; not called when the tween is killed.
  Tween& OnComplete(std::function<void()> callback);
  // true: advances with real (unscaled) time, so it runs on while the game is paused.
  Tween& SetUpdate(bool unscaledTime);
  // The key KillTweens and IsTweening look up, usually the object or component tweened.
  Tween& SetTarget(const void* target);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // Swaps the ends: the value jumps to the given one at once and tweens back to where it was.
  Tween& From();
  // Kills the tween as soon as the check reports false (an owner that went away); checked
  // before every write, so a setter never reaches a destroyed object.
  Tween& SetLink(std::function<bool()> isAlive);
  // Kills the tween once owner (a GameObject or component) has been destroyed.
  Tween& SetLink(const Object* owner);

  void Pause();
  void Play();
  // Stops the tween; with complete, first jumps to the end and fires OnComplete.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

  // Still in its manager (waiting, playing or paused).
  bool IsActive() const;
  bool IsPlaying() const;
  // One loop without the delay, in seconds; 0 when inactive.
  float Duration() const;
  // Time since the start of the tween's first loop, without the delay; 0 when inactive.
  float Elapsed() const;

  explicit operator bool() const { return IsActive(); }
  friend bool operator==(const Tween& a, const Tween& b) {
    return a.manager == b.manager && a.index == b.index && a.generation == b.generation;
  }

 protected:
  friend class TweenManager;
  friend class Sequence;
  Tween(TweenManager* manager_, std::uint32_t index_, std::uint32_t generation_)
      : manager(manager_), index(index_), generation(generation_) {}

  TweenManager* manager = nullptr;
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 is never used by a live tween
};

// A timeline of tweens, intervals and callbacks, played as one tween. Items are placed at
// build time: Append puts an item after everything so far, Join starts it with the item placed
// last, Insert at an absolute time. Added tweens belong to the sequence from then on: they are
// not stepped on their own, and killing the sequence kills them. Callbacks placed at the same
// time run in the order they were added; a callback at time 0 runs at the sequence's first step.
// A sequence plays its timeline linearly (SetEase has no effect on it) with its own time
// setting (SetUpdate on the tweens inside is not used). Build it in the frame it is created:
// once it has started it takes no new items.
class Sequence : public Tween {
 public:
  Sequence() = default;

  Sequence& Append(Tween tween);
  Sequence& Join(Tween tween);
  Sequence& Insert(float atSeconds, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

 private:
  friend class TweenManager;
  using Tween::Tween;
};

}  // namespace engine
