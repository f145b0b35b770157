/*
 * Builds a controller's data through chained calls that append to vectors and store what they are
 * given. Nothing is checked here: destinations and condition parameters stay strings until
 * AnimatorStateMachine::SetController resolves them to indices, so a transition may be added
 * before the state it names. Calls that return a layer, state or transition hand out a reference
 * into a vector, which a later append to that same vector can invalidate, so finish one element
 * before adding its neighbour.
 */
#include "platform/engine/anim/AnimatorController.h"

namespace engine {

AnimatorTransition& AnimatorTransition::When(std::string parameter, AnimatorConditionMode mode, float threshold) {
  conditions.push_back({std::move(parameter), mode, threshold});
  return *this;
}

AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
  hasExitTime = true;
  exitTime = normalizedTime;
  return *this;
}

AnimatorTransition& AnimatorTransition::Offset(float normalizedTime) {
  offset = normalizedTime;
  return *this;
}

AnimatorState& AnimatorState::AddEvent(float normalizedTime, std::string functionName) {
  AnimationEvent e;
  e.time = normalizedTime;
  e.functionName = std::move(functionName);
  return AddEvent(std::move(e));
}

AnimatorState& AnimatorState::AddEvent(AnimationEvent event) {
  events.push_back(std::move(event));
  return *this;
}

AnimatorTransition& AnimatorState::AddTransition(std::string destination) {
  transitions.emplace_back();
  transitions.back().destination = std::move(destination);
  return transitions.back();
}

AnimatorState& AnimatorState::AddExitTransition(std::string destination, float exitTime) {
  // Returns the state rather than the new transition, so the chain goes on with the state.
  AddTransition(std::move(destination)).ExitTime(exitTime);
  return *this;
}

AnimatorState& AnimatorLayer::AddState(std::string stateName, float length, bool loop) {
  // Has to run before stateName is moved from below.
  if (states.empty() && defaultState.empty()) defaultState = stateName;
  states.emplace_back();
  AnimatorState& s = states.back();
  s.name = std::move(stateName);
  s.length = length;
  s.loop = loop;
  return s;
}

AnimatorState& AnimatorLayer::AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip, bool loop) {
  // Read before clip is moved into the state. A null clip gives length 0, and the state machine
  // then takes the state to its end on the first update with a positive rate.
  const float length = clip ? clip->length : 0.0f;
  AnimatorState& s = AddState(std::move(stateName), length, loop);
  s.clip = std::move(clip);
  return s;
}

AnimatorTransition& AnimatorLayer::AddAnyStateTransition(std::string destination) {
  anyStateTransitions.emplace_back();
  anyStateTransitions.back().destination = std::move(destination);
  return anyStateTransitions.back();
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
  parameters.push_back({std::move(name), AnimatorParameterType::FLOAT, defaultValue});
  return *this;
}

AnimatorController& AnimatorController::AddInt(std::string name, int defaultValue) {
  // All parameter types share one float, so an int is kept exactly up to 16777216 in magnitude and
  // may be rounded beyond that.
  parameters.push_back({std::move(name), AnimatorParameterType::INT, static_cast<float>(defaultValue)});
  return *this;
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
  parameters.push_back({std::move(name), AnimatorParameterType::BOOL, defaultValue ? 1.0f : 0.0f});
  return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
  parameters.push_back({std::move(name), AnimatorParameterType::TRIGGER, 0.0f});
  return *this;
}

AnimatorLayer& AnimatorController::AddLayer(std::string name) {
  layers.emplace_back();
  layers.back().name = std::move(name);
  return layers.back();
}

}  // namespace engine
