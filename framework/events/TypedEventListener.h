#pragma once
// Listener and dispatcher components behind the typed classes of Listeners.h.
//
// A listener registers with its channel each time it becomes enabled and unregisters each time
// it is disabled (also before it is destroyed), so a disabled listener is never notified. Set
// Event before the component is enabled (construct it with the channel, or within a scene build).
#include <memory>

#include "framework/events/EventResponse.h"
#include "platform/engine/object/Behaviour.h"

namespace Brivolt {

template <class Channel, class... Payload>
class TypedEventListener : public engine::Behaviour, public IEventReceiver<Payload...> {
 public:
  std::shared_ptr<Channel> Event;
  EventResponse<Payload...> Response;

  TypedEventListener() = default;
  explicit TypedEventListener(std::shared_ptr<Channel> channel) : Event(std::move(channel)) {}

  void OnEventRaised(const Payload&... value) override { Response.Invoke(value...); }

 protected:
  void OnEnable() override {
    if (Event) {
      registeredWith = Event;
      Event->RegisterListener(this);
    }
  }
  void OnDisable() override {
    // The channel it joined, even if Event was swapped while enabled.
    if (registeredWith) registeredWith->UnregisterListener(this);
    registeredWith.reset();
  }

 private:
  std::shared_ptr<Channel> registeredWith;
};

// Lets a designer-bound control (a button, an animation key) raise a channel.
template <class Channel, class... Payload>
class TypedEventDispatcher : public engine::Behaviour {
 public:
  std::shared_ptr<Channel> RaiseEvent;

  TypedEventDispatcher() = default;
  explicit TypedEventDispatcher(std::shared_ptr<Channel> channel) : RaiseEvent(std::move(channel)) {}

  void OnTriggerEvent(const Payload&... value) {
    if (RaiseEvent) RaiseEvent->Raise(value...);
  }
};

}  // namespace Brivolt
