/*
 * Connects an animator state machine to the objects it moves. The world's AnimatorSystem holds the
 * enabled animators; Step advances the machine, with the animator as listener for its events, and
 * then ApplyClips samples each layer's current clip and writes the values to the parts. Part
 * lookups are cached per layer in bindings_, which is emptied whenever the controller changes or
 * the machine is reset. Disabling only marks the animator, and the reset itself waits for the next
 * enable.
 */
#include "platform/engine/anim/Animator.h"

#include <algorithm>

#include "platform/engine/anim/AnimatorSystem.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"

namespace engine {

namespace {
// One writer serves all animators in the process; while it is empty, ApplyClips skips colour
// curves.
Animator::ColorWriter& Writer() {
  static Animator::ColorWriter writer;
  return writer;
}
}  // namespace

void Animator::SetColorWriter(ColorWriter writer) { Writer() = std::move(writer); }

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : machine_(std::move(controller)) {}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  machine_.SetController(std::move(controller));
  // Bindings compare clips by address, and a clip of the new controller could sit where a freed
  // one was, so the old bindings must go.
  bindings_.clear();
  // This cancels a pending reset, so a state or parameter set on the new controller while disabled
  // survives the next OnEnable.
  needsReset_ = false;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  machine_.Play(stateName, layer, normalizedTime);
  // While the animator is inactive only the machine changes, and no part is touched.
  if (isActiveAndEnabled()) ApplyClips();
}

void Animator::Rebind() {
  machine_.Reset();
  bindings_.clear();
}

void Animator::SetEventHandler(std::string functionName, std::function<void(const AnimationEvent&)> handler) {
  for (Handler& h : handlers_) {
    // Replacing in place keeps one entry per name, which lets OnAnimationEvent stop at its first
    // match.
    if (h.name == functionName) {
      h.call = std::move(handler);
      return;
    }
  }
  handlers_.push_back({std::move(functionName), std::move(handler)});
}

void Animator::SetEventHandler(std::string functionName, std::function<void()> handler) {
  // An empty function has to be caught before wrapping: the lambda around it would count as a
  // valid handler and throw std::bad_function_call when run.
  if (!handler) return RemoveEventHandler(functionName);
  SetEventHandler(std::move(functionName), [h = std::move(handler)](const AnimationEvent&) { h(); });
}

void Animator::RemoveEventHandler(std::string_view functionName) {
  handlers_.erase(
      std::remove_if(handlers_.begin(), handlers_.end(), [&](const Handler& h) { return h.name == functionName; }),
      handlers_.end());
}

void Animator::OnEnable() {
  // The flag starts out false, so whatever was set up before the first enable is kept.
  if (needsReset_ && !keepStateOnDisable) {
    machine_.Reset();
    bindings_.clear();
  }
  needsReset_ = false;
  if (World* world = gameObject->world()) AnimatorSystem::For(*world).Add(this);
}

void Animator::OnDisable() {
  needsReset_ = true;
  if (World* world = gameObject->world())
    if (AnimatorSystem* system = AnimatorSystem::Find(*world)) system->Remove(this);
}

void Animator::OnDestroy() {
  if (World* world = gameObject->world())
    if (AnimatorSystem* system = AnimatorSystem::Find(*world)) system->Remove(this);
}

void Animator::Step(float deltaTime) {
  if (!isActiveAndEnabled()) return;
  machine_.Update(deltaTime, this);
  // Checked again because an event handler run by Update may have disabled this animator, and then
  // its parts must stay as they are.
  if (isActiveAndEnabled()) ApplyClips();
}

void Animator::OnAnimationEvent(const AnimationEvent& event) {
  for (const Handler& h : handlers_) {
    if (h.name != event.functionName || !h.call) continue;
    const auto call = h.call;  // the handler may replace or remove itself while it runs
    call(event);
    return;
  }
  // Each unanswered name is logged once per animator, so a looping clip does not flood the log.
  if (std::find(unanswered_.begin(), unanswered_.end(), event.functionName) != unanswered_.end()) return;
  unanswered_.push_back(event.functionName);
  Log::Warning("[Animator] event \"" + event.functionName + "\" on \"" + gameObject->name + "\" has no handler");
}

void Animator::ApplyClips() {
  bindings_.resize(static_cast<size_t>(machine_.layerCount()));
  // Layers are written in ascending order, so where two of them drive the same property of a part,
  // the higher index wins.
  for (int li = 0; li < machine_.layerCount(); ++li) {
    const AnimatorState* state = machine_.GetCurrentState(li);
    if (!state || !state->clip) continue;
    const AnimationClip& clip = *state->clip;
    LayerBinding& binding = bindings_[li];
    if (binding.clip != &clip) {
      // Parts are looked up once per clip change, not every frame.
      binding.clip = &clip;
      binding.parts.clear();
      for (const AnimationCurve& curve : clip.curves()) {
        Transform* part = curve.path.empty() ? transform : transform->Find(curve.path);
        if (!part) {
          Log::Warning("[Animator] clip \"" + clip.name + "\": no part \"" + curve.path + "\" under \"" +
                       gameObject->name + "\"");
        }
        // A missing part is stored as well, so that parts[i] keeps matching curves[i]; the write
        // loop below skips it.
        binding.parts.emplace_back(part);
      }
    }
    const float time = machine_.GetCurrentClipTime(li);
    const std::vector<AnimationCurve>& curves = clip.curves();
    for (size_t i = 0; i < curves.size(); ++i) {
      Transform* part = binding.parts[i].Get();
      if (!part) continue;
      const Vector4 v = curves[i].Sample(time);
      switch (curves[i].property) {
        case AnimatedProperty::LOCAL_POSITION:
          part->SetLocalPosition(v.xyz());
          break;
        case AnimatedProperty::LOCAL_ROTATION:
          part->SetLocalEulerAngles(v.xyz());
          break;
        case AnimatedProperty::LOCAL_SCALE:
          part->SetLocalScale(v.xyz());
          break;
        case AnimatedProperty::COLOR:
          if (Writer()) Writer()(*part->gameObject, Color(v.x, v.y, v.z, v.w));
          break;
        case AnimatedProperty::ACTIVE:
          // SetActive is called only when the state differs, so a held key does not repeat the
          // call every frame.
          if (part->gameObject->activeSelf() != (v.x > 0.5f)) part->gameObject->SetActive(v.x > 0.5f);
          break;
      }
    }
  }
}

}  // namespace engine
