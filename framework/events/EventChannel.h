#pragma once
// A shared channel record that forwards a raised value to every registered receiver.
//
// Order: Raise notifies from the most recently registered receiver down to the first. The walk
// reads the entry at the current index at each step, so a receiver that unregisters itself (or a
// later one) during its response does not disturb it; a receiver registered during a raise is
// not notified by that raise. Registering twice keeps one entry.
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
    for (int i = static_cast<int>(eventListeners.size()) - 1; i >= 0; --i) {
      // Several removals in one response can leave the index past the end.
      if (i >= static_cast<int>(eventListeners.size())) continue;
      eventListeners[i]->OnEventRaised(value...);
    }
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
