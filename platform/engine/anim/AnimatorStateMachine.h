#pragma once
// The running side of an animation controller: parameter values, the current state of each
// layer and its normalised time. Knows nothing of objects; the Animator component drives it
// and applies the clips. Main thread only.
//
// One Update, per layer in order:
//   1. at most one transition: the any-state transitions, then the current state's, in the
//      order they were added; the first whose conditions (and exit time) hold fires, consumes
//      the triggers it tested and enters its destination at its offset;
//   2. the current state's normalised time advances by dt x speed x state speed / length
//      (it keeps growing past 1; on a looping state its whole part counts the loops);
//   3. the events passed on the way are sent to the listener in time order. An event exactly
//      at the start of a state fires on the first update after entering it.
// So a transition whose exit time is reached in one update fires in the next, and a trigger
// set between updates is seen by the next one. A trigger no transition consumed stays set.
// Listener calls may set parameters and Play; a Play (or Reset) from an event stops the
// remaining events of that layer for this update.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/anim/AnimatorController.h"

namespace engine {

class AnimatorListener {
 public:
  virtual ~AnimatorListener() = default;
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

class AnimatorStateMachine {
 public:
  // Play with this time: start the state from 0, unless it is already playing (then go on).
  static constexpr float KEEP_TIME = -std::numeric_limits<float>::infinity();

  explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller = nullptr);

  // Swaps the controller; parameters and states start over from their defaults.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Multiplies every state's playback rate; 0 freezes the animation.
  float speed = 1.0f;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Jumps to the state at once (no transition). layer -1 means the first layer that has it.
  // An unknown state is logged and ignored.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = KEEP_TIME);
  // Every layer back to its default state at time 0 and every parameter to its default.
  void Reset();

  void Update(float deltaTime, AnimatorListener* listener = nullptr);

  int layerCount() const { return static_cast<int>(layers_.size()); }
  // Null when the layer does not exist or has no states.
  const AnimatorState* GetCurrentState(int layer = 0) const;
  // "" when there is no current state.
  const std::string& GetCurrentStateName(int layer = 0) const;
  float GetCurrentNormalizedTime(int layer = 0) const;
  bool IsInState(std::string_view stateName, int layer = 0) const;
  // Seconds into the current state's clip: wrapped on a looping state, else held at the end.
  float GetCurrentClipTime(int layer = 0) const;
  // Changes whenever a layer enters a state (transition, Play, Reset).
  std::uint32_t stateSerial() const { return serial_; }

 private:
  struct Transition {
    const AnimatorTransition* source;
    int destination;
    std::vector<int> parameters;  // per condition; -1 when the name is unknown
  };
  struct LayerPlan {
    int defaultState = -1;
    std::vector<Transition> anyState;
    std::vector<std::vector<Transition>> byState;
    std::vector<std::vector<int>> eventOrder;  // per state, event indices by time
  };
  struct LayerRun {
    int state = -1;
    double time = 0.0;      // double, so that n frames of dt sum to n x dt
    double previous = 0.0;  // time before the last update's advance
    bool entered = true;    // the next event window includes its start
  };

  int FindParameter(std::string_view name, bool warn) const;
  int FindState(int layer, std::string_view name) const;
  void SetValue(std::string_view name, float value);
  bool Passes(const Transition& t, const LayerRun& run, const AnimatorState& state) const;
  bool TryTransition(int layer);
  void Enter(int layer, int state, float normalizedTime);
  void Advance(int layer, float deltaTime, AnimatorListener* listener);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<LayerPlan> plans_;
  std::vector<LayerRun> layers_;
  std::vector<float> values_;
  mutable std::vector<std::string> warned_;  // unknown names already logged
  std::uint32_t serial_ = 0;
};

}  // namespace engine
