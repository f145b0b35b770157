#pragma once
// Internal to the tween folder: the pool record behind a Tween handle.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/tween/TweenManager.h"

namespace engine {

enum TweenValueKind : int { VALUE_NONE, VALUE_FLOAT, VALUE_VECTOR2, VALUE_VECTOR3, VALUE_QUATERNION, VALUE_COLOR };

inline constexpr std::uint32_t NO_CHILD = 0xFFFFFFFFu;

enum class TweenManager::Step : std::uint8_t { RUNNING, FINISHED, DEAD };

struct TweenSequenceItem {
  float start = 0.0f;
  std::uint32_t child = NO_CHILD;  // slot of a nested tween, or NO_CHILD for a callback
  std::function<void()> callback;
  bool done = false;  // reached its end (or ran) in the current loop
};

struct TweenManager::Record {
  std::uint32_t generation = 0;
  bool alive = false;
  bool nested = false;
  bool paused = false;
  bool started = false;
  bool unscaled = false;
  bool relative = false;
  bool fromSet = false;
  bool isSequence = false;
  int valueKind = VALUE_NONE;
  Ease ease = DEFAULT_EASE;
  LoopType loopType = LoopType::RESTART;
  int loops = 1;
  float delay = 0.0f;
  float duration = 0.0f;  // one loop; for a sequence, fixed when it starts
  double elapsed = 0.0;   // including the delay; double so that n frames of dt sum to n x dt
  float start[4] = {};
  float end[4] = {};
  float given[4] = {};
  const void* target = nullptr;
  std::function<void(float*)> get;
  std::function<void(const float*)> set;
  std::function<void()> onComplete;
  std::function<bool()> link;

  // Sequences only.
  std::vector<TweenSequenceItem> items;
  float cursor = 0.0f;      // where Append places the next item: the sequence's length so far
  float lastPlaced = 0.0f;  // where Join places the next item
  int sequenceLoop = 0;
};

}  // namespace engine
