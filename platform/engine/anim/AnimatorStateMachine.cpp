/*
 * Runs a controller: SetController turns the names in its data into indices, and Update uses those
 * to pick transitions, move time on and send events. plans_ and layers_ run parallel to the
 * controller's layers, and values_ to its parameters, so the controller's vectors must not change
 * while it is in use here. The resolved transitions also point into that data, which controller_
 * keeps alive. After setup a layer changes state only through Enter, which raises serial_; Advance
 * compares that number to notice that a listener has moved the machine.
 */
#include "platform/engine/anim/AnimatorStateMachine.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log/Log.h"

namespace engine {

namespace {
// GetCurrentStateName returns a reference, so its no-state case needs a string that outlives the
// call.
const std::string EMPTY;
// Loops whose events are still sent when one update jumps over many of them.
constexpr int MAX_EVENT_LOOPS = 16;
// Marks (events, exit times) count as reached this close, so float frame lengths never cost a frame.
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller) {
  SetController(std::move(controller));
}

void AnimatorStateMachine::SetController(std::shared_ptr<const AnimatorController> controller) {
  // Assigned first because FindState and FindParameter, used while resolving, read controller_.
  controller_ = std::move(controller);
  plans_.clear();
  layers_.clear();
  values_.clear();
  // Raised even for a null controller, so that an Advance whose listener made the swap returns
  // before touching its references into the cleared vectors.
  ++serial_;
  if (!controller_) return;
  const AnimatorController& c = *controller_;
  for (const AnimatorParameter& p : c.parameters) values_.push_back(p.defaultValue);
  plans_.resize(c.layers.size());
  layers_.resize(c.layers.size());
  for (size_t li = 0; li < c.layers.size(); ++li) {
    const AnimatorLayer& layer = c.layers[li];
    LayerPlan& plan = plans_[li];
    // Turns one authored transition into its indexed form, or drops it with a warning. One with
    // neither condition nor exit time must not get through, since Passes would accept it on every
    // update. An unknown parameter does not drop the transition: its index is stored as -1, and
    // Passes then refuses it each time.
    auto resolve = [&](const AnimatorTransition& t, std::vector<Transition>& out) {
      const int destination = FindState(static_cast<int>(li), t.destination);
      if (destination < 0) {
        Log::Warning("[Animator] layer \"" + layer.name + "\": transition to unknown state \"" + t.destination +
                     "\" ignored");
        return;
      }
      if (t.conditions.empty() && !t.hasExitTime) {
        Log::Warning("[Animator] layer \"" + layer.name + "\": transition to \"" + t.destination +
                     "\" has neither a condition nor an exit time; ignored");
        return;
      }
      Transition r{&t, destination, {}};
      for (const AnimatorCondition& cond : t.conditions) r.parameters.push_back(FindParameter(cond.parameter, true));
      out.push_back(std::move(r));
    };
    for (const AnimatorTransition& t : layer.anyStateTransitions) resolve(t, plan.anyState);
    plan.byState.resize(layer.states.size());
    plan.eventOrder.resize(layer.states.size());
    for (size_t si = 0; si < layer.states.size(); ++si) {
      const AnimatorState& s = layer.states[si];
      for (const AnimatorTransition& t : s.transitions) resolve(t, plan.byState[si]);
      std::vector<int>& order = plan.eventOrder[si];
      for (size_t e = 0; e < s.events.size(); ++e) order.push_back(static_cast<int>(e));
      // Sorts indices because the events themselves are shared and const. The sort is stable, so
      // events at equal times keep the order they were added in: times 0.5, 0, 0.5 give the order
      // 1, 0, 2.
      std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return s.events[a].time < s.events[b].time; });
    }
    // A default name that matches no state gives -1 from FindState, which max turns into the first
    // state. Only a layer without states keeps -1, and Update skips such a layer.
    plan.defaultState = layer.states.empty() ? -1 : std::max(0, FindState(static_cast<int>(li), layer.defaultState));
    // Enter is not needed here: a fresh LayerRun is already at time 0 with entered set, so events
    // at the start still fire on the first update.
    layers_[li].state = plan.defaultState;
  }
}

// Linear search in which the first of several equal names wins. Each unknown name is logged once,
// and warned_ outlives a change of controller, so the same name stays quiet afterwards.
int AnimatorStateMachine::FindParameter(std::string_view name, bool warn) const {
  if (controller_) {
    const auto& ps = controller_->parameters;
    for (size_t i = 0; i < ps.size(); ++i)
      if (ps[i].name == name) return static_cast<int>(i);
  }
  if (warn && std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.emplace_back(name);
    Log::Warning("[Animator] parameter \"" + std::string(name) + "\" does not exist");
  }
  return -1;
}

int AnimatorStateMachine::FindState(int layer, std::string_view name) const {
  if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size())) return -1;
  const auto& states = controller_->layers[layer].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// The declared type is not checked: any setter writes the same float, and any non-zero value reads
// as true in GetBool. An unknown name changes nothing.
void AnimatorStateMachine::SetValue(std::string_view name, float value) {
  const int i = FindParameter(name, true);
  if (i >= 0) values_[i] = value;
}

void AnimatorStateMachine::SetTrigger(std::string_view name) { SetValue(name, 1.0f); }
void AnimatorStateMachine::ResetTrigger(std::string_view name) { SetValue(name, 0.0f); }
void AnimatorStateMachine::SetBool(std::string_view name, bool value) { SetValue(name, value ? 1.0f : 0.0f); }
void AnimatorStateMachine::SetFloat(std::string_view name, float value) { SetValue(name, value); }
void AnimatorStateMachine::SetInteger(std::string_view name, int value) { SetValue(name, static_cast<float>(value)); }

bool AnimatorStateMachine::GetBool(std::string_view name) const {
  const int i = FindParameter(name, true);
  return i >= 0 && values_[i] != 0.0f;
}
float AnimatorStateMachine::GetFloat(std::string_view name) const {
  const int i = FindParameter(name, true);
  return i >= 0 ? values_[i] : 0.0f;
}
int AnimatorStateMachine::GetInteger(std::string_view name) const {
  const int i = FindParameter(name, true);
  // Rounds to the nearest whole number instead of cutting off, so a stored 2.6 reads as 3.
  return i >= 0 ? static_cast<int>(std::lround(values_[i])) : 0;
}
bool AnimatorStateMachine::HasParameter(std::string_view name) const { return FindParameter(name, false) >= 0; }

void AnimatorStateMachine::Enter(int layer, int state, float normalizedTime) {
  LayerRun& run = layers_[layer];
  run.state = state;
  // Negative, infinite and NaN times all start at 0, and this includes KEEP_TIME, which is
  // negative infinity. A start beyond 1 is kept as it is.
  run.time = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0;
  // With both times equal, Passes sees no exit point as crossed between them right after entry.
  run.previous = run.time;
  run.entered = true;
  ++serial_;
}

void AnimatorStateMachine::Play(std::string_view stateName, int layer, float normalizedTime) {
  int foundLayer = -1, state = -1;
  for (int li = 0; li < layerCount(); ++li) {
    if (layer >= 0 && li != layer) continue;
    state = FindState(li, stateName);
    if (state >= 0) {
      foundLayer = li;
      break;
    }
  }
  if (state < 0) {
    Log::Warning("[Animator] Play: state \"" + std::string(stateName) + "\" not found");
    return;
  }
  // Only KEEP_TIME leaves a running state alone. An explicit 0 restarts it, and its events at time
  // 0 fire again.
  if (normalizedTime == KEEP_TIME && layers_[foundLayer].state == state) return;
  Enter(foundLayer, state, normalizedTime);
}

void AnimatorStateMachine::Reset() {
  if (!controller_) return;
  for (size_t i = 0; i < values_.size(); ++i) values_[i] = controller_->parameters[i].defaultValue;
  for (int li = 0; li < layerCount(); ++li) {
    if (plans_[li].defaultState >= 0) Enter(li, plans_[li].defaultState, 0.0f);
  }
}

// Tests the exit time first and then each condition. It changes nothing, so a trigger stays set
// when a later condition fails; TryTransition clears triggers once a transition is chosen.
bool AnimatorStateMachine::Passes(const Transition& t, const LayerRun& run, const AnimatorState& state) const {
  const AnimatorTransition& src = *t.source;
  if (src.hasExitTime) {
    const double exit = src.exitTime - TIME_EPSILON;
    if (state.loop && src.exitTime < 1.0f) {
      // Within each loop; a coarse update may have jumped over the exit point, so a crossing counts too.
      const bool reached = run.time - std::floor(run.time) >= exit;
      // Subtracting the exit time puts each loop's exit point on a whole number, so a change of
      // floor means one was passed. With exit 0.9, going from 0.8 to 1.2 compares floor(0.3) = 0
      // with floor(-0.1) = -1: crossed, although 0.2 into the loop is below 0.9.
      const bool crossed = std::floor(run.time - exit) > std::floor(run.previous - exit);
      if (!reached && !crossed) return false;
    } else if (run.time < exit) {
      return false;
    }
  }
  for (size_t i = 0; i < src.conditions.size(); ++i) {
    // An unknown parameter fails every mode, IF_NOT included. TryTransition relies on this when it
    // indexes with the parameters of the chosen transition.
    if (t.parameters[i] < 0) return false;
    const float v = values_[t.parameters[i]];
    const float threshold = src.conditions[i].threshold;
    bool ok = false;
    switch (src.conditions[i].mode) {
      case AnimatorConditionMode::IF:
        ok = v != 0.0f;
        break;
      case AnimatorConditionMode::IF_NOT:
        ok = v == 0.0f;
        break;
      case AnimatorConditionMode::GREATER:
        ok = v > threshold;
        break;
      case AnimatorConditionMode::LESS:
        ok = v < threshold;
        break;
      case AnimatorConditionMode::EQUALS:
        // Both sides are rounded, so a threshold of 1.4 equals a value of 1.
        ok = std::lround(v) == std::lround(threshold);
        break;
      case AnimatorConditionMode::NOT_EQUAL:
        ok = std::lround(v) != std::lround(threshold);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

bool AnimatorStateMachine::TryTransition(int layer) {
  const LayerRun& run = layers_[layer];
  const AnimatorState& state = controller_->layers[layer].states[run.state];
  const LayerPlan& plan = plans_[layer];
  const Transition* chosen = nullptr;
  for (const Transition& t : plan.anyState) {
    // Without this, an any-state transition whose condition stays true would re-enter its own
    // state on every update and keep it near its start.
    if (t.destination == run.state && !t.source->canTransitionToSelf) continue;
    if (Passes(t, run, state)) {
      chosen = &t;
      break;
    }
  }
  if (!chosen) {
    for (const Transition& t : plan.byState[run.state]) {
      if (Passes(t, run, state)) {
        chosen = &t;
        break;
      }
    }
  }
  if (!chosen) return false;
  // Only the chosen transition's triggers are cleared. Values are shared by all layers, so a
  // trigger consumed here is already unset for the layers handled later in the same update.
  for (size_t i = 0; i < chosen->source->conditions.size(); ++i) {
    const int p = chosen->parameters[i];
    if (controller_->parameters[p].type == AnimatorParameterType::TRIGGER) values_[p] = 0.0f;
  }
  Enter(layer, chosen->destination, chosen->source->offset);
  return true;
}

void AnimatorStateMachine::Advance(int layer, float deltaTime, AnimatorListener* listener) {
  LayerRun& run = layers_[layer];
  const int stateIndex = run.state;
  const AnimatorState& state = controller_->layers[layer].states[stateIndex];
  const float rate = deltaTime * speed * state.speed;
  const double from = run.time;
  double to = from;
  // For example, 0.1 s at speed 1 on a state 0.5 s long moves the normalised time by 0.2.
  if (state.length > 0.0f)
    to = from + static_cast<double>(rate) / state.length;
  else if (rate > 0.0f)
    to = std::max(from, 1.0);  // a state with no length ends at once
  // Playing backwards holds a non-looping state at its start. A looping state may go below 0,
  // where floor still wraps it: -0.25 is position 0.75.
  if (!state.loop) to = std::max(to, 0.0);
  run.previous = from;
  // Time and entered are written before any event is sent, because a listener may call Play;
  // writing them afterwards would overwrite what Enter has just set.
  run.time = to;
  const bool inclusive = run.entered;
  run.entered = false;
  // Events are not saved up: those passed without a listener are lost, and playing backwards sends
  // none.
  if (!listener || to < from || state.events.empty()) return;

  const std::uint32_t serial = serial_;
  const std::vector<int>& order = plans_[layer].eventOrder[stateIndex];
  int firstLoop = 0, lastLoop = 0;
  if (state.loop) {
    firstLoop = static_cast<int>(std::floor(from));
    lastLoop = static_cast<int>(std::floor(to + TIME_EPSILON));
    // After a long jump the oldest loops are dropped: going from 0 to 100 starts at loop 84. A
    // non-looping state stays on loop 0 alone, so its events do not repeat as time grows past 1.
    firstLoop = std::max(firstLoop, lastLoop - MAX_EVENT_LOOPS);
  }
  for (int loop = firstLoop; loop <= lastLoop; ++loop) {
    for (const int e : order) {
      const AnimationEvent& event = state.events[e];
      // An event time outside 0 to 1 is moved to the nearer end, so 1.5 fires at the end of the
      // play.
      const double at = loop + static_cast<double>(std::clamp(event.time, 0.0f, 1.0f));
      // The window is (from, to], shifted by the tolerance so no mark fires twice.
      const bool after = inclusive ? at >= from : at > from + TIME_EPSILON;
      if (!after || at > to + TIME_EPSILON) continue;
      listener->OnAnimationEvent(event);
      if (serial_ != serial) return;  // the listener moved the animator on
    }
  }
}

void AnimatorStateMachine::Update(float deltaTime, AnimatorListener* listener) {
  if (!controller_) return;
  // Written as a negation so that NaN becomes 0 as well. A zero step still does work: transitions
  // are tried and the events at a newly entered start are sent.
  if (!(deltaTime >= 0.0f)) deltaTime = 0.0f;
  const std::shared_ptr<const AnimatorController> keep = controller_;  // a listener may swap it
  for (int li = 0; li < layerCount(); ++li) {
    if (layers_[li].state < 0) continue;
    TryTransition(li);
    Advance(li, deltaTime, listener);
    // The swap has rebuilt layers_, so the new layers wait for the next update. The address
    // comparison is reliable because keep stops the old controller from being freed.
    if (controller_ != keep) return;
  }
}

const AnimatorState* AnimatorStateMachine::GetCurrentState(int layer) const {
  if (layer < 0 || layer >= layerCount() || layers_[layer].state < 0) return nullptr;
  return &controller_->layers[layer].states[layers_[layer].state];
}

const std::string& AnimatorStateMachine::GetCurrentStateName(int layer) const {
  const AnimatorState* s = GetCurrentState(layer);
  return s ? s->name : EMPTY;
}

float AnimatorStateMachine::GetCurrentNormalizedTime(int layer) const {
  return GetCurrentState(layer) ? static_cast<float>(layers_[layer].time) : 0.0f;
}

bool AnimatorStateMachine::IsInState(std::string_view stateName, int layer) const {
  const AnimatorState* s = GetCurrentState(layer);
  return s && s->name == stateName;
}

float AnimatorStateMachine::GetCurrentClipTime(int layer) const {
  const AnimatorState* s = GetCurrentState(layer);
  if (!s || !s->clip) return 0.0f;
  const double t = layers_[layer].time;
  // At time 2.25 with a 2 s clip, a looping state gives 0.5 s and any other gives 2 s. The
  // position is scaled by the clip's length, which need not equal the state's.
  const double position = s->loop ? t - std::floor(t) : std::clamp(t, 0.0, 1.0);
  return static_cast<float>(position) * s->clip->length;
}

}  // namespace engine
