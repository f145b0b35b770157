#pragma once
// The description of an animation controller: parameters, layers, states and transitions.
// Designer data; built once (usually by a template function) and shared by every animator that
// plays it. The running state lives in AnimatorStateMachine.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddTrigger("Show");
//   AnimatorLayer& base = c->AddLayer("Base");
//   base.AddState("Idle", 1.0f, true);
//   base.AddState("Show", 0.25f).AddEvent(1.0f, "OnEndPlayingAnimShow").AddExitTransition("Idle");
//   base.AddAnyStateTransition("Show").When("Show");
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { FLOAT, INT, BOOL, TRIGGER };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::FLOAT;
  float defaultValue = 0.0f;  // bools and triggers: non-zero is set
};

enum class AnimatorConditionMode {
  IF,         // bool or trigger is set
  IF_NOT,     // bool is not set
  GREATER,    // float or int above threshold
  LESS,       // float or int below threshold
  EQUALS,     // int equal to threshold
  NOT_EQUAL,  // int not equal to threshold
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::IF;
  float threshold = 0.0f;
};

// A named call at a normalised time of a state; the animator's owner answers it by name.
struct AnimationEvent {
  float time = 0.0f;  // normalised: 0 the state's start, 1 its end
  std::string functionName;
  float floatParameter = 0.0f;
  int intParameter = 0;
  std::string stringParameter;
};

struct AnimatorTransition {
  std::string destination;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  // Normalised time from which the transition may fire. Below 1 on a looping state it is
  // checked within each loop; otherwise against the whole normalised time.
  float exitTime = 1.0f;
  float offset = 0.0f;               // normalised time at which the destination starts
  bool canTransitionToSelf = false;  // any-state transitions only

  // Adds a condition; the mode defaults to IF (a trigger or a bool that is set).
  AnimatorTransition& When(std::string parameter, AnimatorConditionMode mode = AnimatorConditionMode::IF,
                           float threshold = 0.0f);
  AnimatorTransition& ExitTime(float normalizedTime);
  AnimatorTransition& Offset(float normalizedTime);
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;  // seconds of one play at speed 1
  bool loop = false;
  float speed = 1.0f;
  std::shared_ptr<const AnimationClip> clip;  // may be empty: a state can be pure timing
  std::vector<AnimationEvent> events;
  std::vector<AnimatorTransition> transitions;  // tried in order

  AnimatorState& AddEvent(float normalizedTime, std::string functionName);
  AnimatorState& AddEvent(AnimationEvent event);
  AnimatorTransition& AddTransition(std::string destination);
  // A transition taken when the state reaches its end (exit time 1), with no condition.
  AnimatorState& AddExitTransition(std::string destination, float exitTime = 1.0f);
};

struct AnimatorLayer {
  std::string name;
  std::string defaultState;  // the first state added unless set
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;  // tried before the current state's

  AnimatorState& AddState(std::string stateName, float length = 1.0f, bool loop = false);
  // A state that plays clip; its length is the clip's.
  AnimatorState& AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip, bool loop = false);
  AnimatorTransition& AddAnyStateTransition(std::string destination);
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;

  AnimatorController& AddFloat(std::string name, float defaultValue = 0.0f);
  AnimatorController& AddInt(std::string name, int defaultValue = 0);
  AnimatorController& AddBool(std::string name, bool defaultValue = false);
  AnimatorController& AddTrigger(std::string name);
  AnimatorLayer& AddLayer(std::string name);
};

}  // namespace engine
