/*
 * Implements what components and behaviours share: attachment to their object, the enabled flag
 * and sequences. GameObject::AddComponent calls BeginAttach, then the constructor, which takes the
 * owner from a thread-local pointer, then EndAttach, which lists the component and may wake it.
 * Sequence calls go through the object's world to its scheduler.
 */
#include "platform/engine/object/GameObject.h"

#include "platform/engine/log/Log.h"
#include "platform/engine/sequence/SequenceScheduler.h"
#include "platform/engine/world/World.h"

namespace engine {

namespace {
// Owner of the component under construction; set by GameObject::AddComponent.
thread_local GameObject* gAttaching = nullptr;

// Clears the pointer as it reads it, so one BeginAttach serves one constructor, and a component
// built directly afterwards gets a null owner.
GameObject* TakeAttaching() {
  GameObject* o = gAttaching;
  gAttaching = nullptr;
  if (!o) Log::Error("Component constructed outside GameObject::AddComponent");
  return o;
}
}  // namespace

// Relies on gameObject being declared before transform, since members initialise in declaration
// order.
Component::Component() : gameObject(TakeAttaching()), transform(gameObject ? gameObject->transform : nullptr) {}

Component::Component(GameObject* owner, Transform* ownTransform) : gameObject(owner), transform(ownTransform) {}

const std::string& Component::name() const { return gameObject->name; }
const std::string& Component::tag() const { return gameObject->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject->CompareTag(t); }

void GameObject::BeginAttach() { gAttaching = this; }

void GameObject::EndAttach(Component* c) {
  components_.push_back(c);
  if (!pendingAwake_ && activeInHierarchy_ && !destroying_) world_->AwakeComponent(c);
}

// ---- Behaviour ----

Behaviour::Behaviour() { isBehaviour_ = true; }

void Behaviour::FixedUpdate() { phaseMask_ &= static_cast<std::uint8_t>(~1u); }
// Clears the bit worth 2: a mask of 7 becomes 5, which keeps FixedUpdate (1) and LateUpdate (4).
void Behaviour::Update() { phaseMask_ &= static_cast<std::uint8_t>(~2u); }
void Behaviour::LateUpdate() { phaseMask_ &= static_cast<std::uint8_t>(~4u); }

void Behaviour::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  if (awoken_) gameObject->world()->RefreshBehaviour(this);
}

bool Behaviour::isActiveAndEnabled() const { return running_; }

SequenceHandle Behaviour::StartCoroutine(Coroutine sequence) {
  if (!gameObject->activeInHierarchy() || destroying_ || gameObject->IsDestroying()) {
    Log::Warning("StartCoroutine: '" + gameObject->name + "' is inactive or being destroyed; not started");
    return {};
  }
  return gameObject->world()->sequences().Start(this, std::move(sequence));
}

namespace {
// Parameters are taken by value because the coroutine outlives the Invoke call; references could
// dangle.
Coroutine DelayedCall(std::function<void()> action, float delay) {
  co_await WaitSeconds(delay);
  action();
}
Coroutine RepeatedCall(std::function<void()> action, float delay, float repeat) {
  co_await WaitSeconds(delay);
  // The loop has no exit of its own; with delay 2 and repeat 5 the calls fall near 2, 7 and 12
  // seconds.
  for (;;) {
    action();
    co_await WaitSeconds(repeat);
  }
}
}  // namespace

SequenceHandle Behaviour::Invoke(std::function<void()> action, float delaySeconds) {
  // Calling an empty std::function would throw after the delay, so it is turned away here.
  if (!action) return {};
  return StartCoroutine(DelayedCall(std::move(action), delaySeconds));
}

SequenceHandle Behaviour::InvokeRepeating(std::function<void()> action, float delaySeconds, float repeatSeconds) {
  if (!action) return {};
  return StartCoroutine(RepeatedCall(std::move(action), delaySeconds, repeatSeconds));
}

void Behaviour::StopCoroutine(SequenceHandle h) { gameObject->world()->sequences().Stop(h, this); }

void Behaviour::StopAllCoroutines() {
  if (sequenceCount_) gameObject->world()->sequences().StopAll(this);
}

}  // namespace engine
