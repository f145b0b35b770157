#pragma once
// The animation component: plays an AnimatorController on its object, applies the current
// states' clips to the named parts below it, and answers animation events by name.
//
// Frame order: animators advance in the tween hook right after the tweens (so after the
// sequences and before the late updates), then write their clips' values. Event handlers run
// inside that step; they may set parameters, Play, deactivate or destroy objects.
//
// Disabling the animator (or its object) freezes it; enabling it again starts the controller
// over from its default states unless keepStateOnDisable is set.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/anim/AnimatorStateMachine.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace engine {

class Animator final : public Behaviour, private AnimatorListener {
 public:
  // How COLOR curves reach a part (the render layer installs one). Without one they are skipped.
  using ColorWriter = std::function<void(GameObject& part, Color colour)>;
  static void SetColorWriter(ColorWriter writer);

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return machine_.controller(); }

  bool keepStateOnDisable = false;
  // Advance with real time instead of game time (runs on while the game is paused).
  bool unscaledTime = false;

  float speed() const { return machine_.speed; }
  void SetSpeed(float speed) { machine_.speed = speed; }

  void SetTrigger(std::string_view name) { machine_.SetTrigger(name); }
  void ResetTrigger(std::string_view name) { machine_.ResetTrigger(name); }
  void SetBool(std::string_view name, bool value) { machine_.SetBool(name, value); }
  bool GetBool(std::string_view name) const { return machine_.GetBool(name); }
  void SetFloat(std::string_view name, float value) { machine_.SetFloat(name, value); }
  float GetFloat(std::string_view name) const { return machine_.GetFloat(name); }
  void SetInteger(std::string_view name, int value) { machine_.SetInteger(name, value); }
  int GetInteger(std::string_view name) const { return machine_.GetInteger(name); }

  // Jumps to the state; its clip is written at once.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = AnimatorStateMachine::KEEP_TIME);
  // Back to the default states and parameter values; the clips are written at the next step.
  void Rebind();
  const std::string& GetCurrentStateName(int layer = 0) const { return machine_.GetCurrentStateName(layer); }
  float GetCurrentNormalizedTime(int layer = 0) const { return machine_.GetCurrentNormalizedTime(layer); }
  bool IsInState(std::string_view stateName, int layer = 0) const { return machine_.IsInState(stateName, layer); }

  // The operation an event of that name calls. Replaces an earlier handler of the name.
  void SetEventHandler(std::string functionName, std::function<void(const AnimationEvent&)> handler);
  void SetEventHandler(std::string functionName, std::function<void()> handler);
  void RemoveEventHandler(std::string_view functionName);

  AnimatorStateMachine& stateMachine() { return machine_; }

  // One step of the given length and the clip write; the animator system calls it each frame.
  void Step(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Handler {
    std::string name;
    std::function<void(const AnimationEvent&)> call;
  };
  struct LayerBinding {
    const AnimationClip* clip = nullptr;
    std::vector<Ref<Transform>> parts;  // per curve of clip
  };

  void OnAnimationEvent(const AnimationEvent& event) override;
  void ApplyClips();

  AnimatorStateMachine machine_;
  std::vector<Handler> handlers_;
  std::vector<std::string> unanswered_;  // event names already logged as having no handler
  std::vector<LayerBinding> bindings_;
  bool needsReset_ = false;
};

}  // namespace engine
