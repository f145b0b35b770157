#pragma once
// A shared channel record that forwards a raised value to every registered receiver.
//
// Order: Raise notifies from the most recently registered receiver down to the first. Each
// receiver hears a raise at most once: the raise walks the receivers registered when it began,
// skips any that a response unregistered before its turn, and does not notify a receiver
// registered during the raise. Registering twice keeps one entry.
#include <algorithm>
#include <vector>

namespace Brivolt {

template <class... Payload>
class IEventReceiver {
 public:
  virtual ~IEventReceiver() = default;
  virtual void OnEventRaised(const Payload&... value) = 0;
};

template <class... Payload>
class EventChannel {
 public:
  using Receiver = IEventReceiver<Payload...>;

  void Raise(const Payload&... value) {
    // A snapshot, so removals and additions during a response cannot shift the walk.
    const std::vector<Receiver*> snapshot = eventListeners;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
      if (std::find(eventListeners.begin(), eventListeners.end(), *it) != eventListeners.end())
        (*it)->OnEventRaised(value...);
  }

  void RegisterListener(Receiver* listener) {
    if (listener && std::find(eventListeners.begin(), eventListeners.end(), listener) == eventListeners.end())
      eventListeners.push_back(listener);
  }

  void UnregisterListener(Receiver* listener) {
    auto it = std::find(eventListeners.begin(), eventListeners.end(), listener);
    if (it != eventListeners.end()) eventListeners.erase(it);
  }

  int ListenerCount() const { return static_cast<int>(eventListeners.size()); }

 private:
  std::vector<Receiver*> eventListeners;
};

}  // namespace Brivolt
