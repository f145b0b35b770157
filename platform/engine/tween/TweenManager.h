#pragma once
// Owns and steps every tween of a world.
//
// Ordering and lifetime guarantees:
// - Update steps standalone tweens in creation order, each with the scaled or the unscaled
//   frame length as it asked (SetUpdate). A tween created during Update (in a callback) is first
//   stepped by the next Update; one created before Update in a frame is stepped in that frame.
// - A tween's first step reads its start value (after any delay), so a tween started right
//   after another one on the same value continues from wherever that one left it.
// - OnComplete runs right after the final value is written, before later tweens are stepped.
// - Kill, KillTweens and creating tweens are all allowed inside callbacks; a killed tween is
//   never written again, and its slot is reused only after the Update in progress returns.
// - A tween whose link reports false is killed silently before its next write.
// Running tweens allocate nothing per frame; creating one may (its callbacks and pool slot).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/tween/Tween.h"

namespace engine {

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Value tweens from the getter's value (read at start) to endValue over duration seconds.
  Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
  Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue, float duration);
  Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue, float duration);
  // Rotations take the shorter way round (spherical interpolation).
  Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion endValue,
           float duration);
  Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);
  // Runs callback after seconds (a tween with no value; kill it to cancel).
  Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaledTime = false);
  Sequence NewSequence();

  // One frame: deltaTime is scaled game time, unscaledDeltaTime real time.
  void Update(float deltaTime, float unscaledDeltaTime);

  // Kills the standalone tweens and sequences whose target is target; returns how many.
  int KillTweens(const void* target, bool complete = false);
  bool IsTweening(const void* target) const;
  void KillAll(bool complete = false);
  // Standalone tweens and sequences alive (tweens nested in sequences are not counted).
  int ActiveCount() const;

  // Internal to the tween folder (TweenRecord.h).
  struct Record;

 private:
  friend class Tween;
  friend class Sequence;
  enum class Step : std::uint8_t;

  Tween Create(int valueKind, const float* endValue, float duration);
  Record* Find(const Tween& handle);
  const Record* Find(const Tween& handle) const;
  Step Evaluate(Record& record, double time);
  Step EvaluateValue(Record& record, double time);
  Step EvaluateSequence(Record& record, double time);
  bool AdvanceSequence(Record& sequence, double to);
  void StartValue(Record& record);
  void Write(Record& record, float easedProgress);
  void ResetForReplay(Record& record);
  void PrepareSequence(Record& sequence);
  double TotalLength(const Record& record) const;
  void Finish(Record& record, bool complete);
  void MarkDead(Record& record);
  void RunCallback(const std::function<void()>& callback);
  void Compact();
  void Release(std::uint32_t index);

  std::unique_ptr<std::deque<Record>> records;  // stable addresses: callbacks may add tweens mid-step
  std::vector<std::uint32_t> running;
  std::vector<std::uint32_t> freeSlots;
  std::uint32_t nextGeneration = 1;
  int updating = 0;
  int callbackDepth = 0;
  bool needsCompact = false;
};

}  // namespace engine
