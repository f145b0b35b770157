#pragma once
// The designer-bound reaction of a listener: actions taking the payload, invoked in bound order.
// Actions bound during an invocation run from the next invocation on.
#include <functional>
#include <vector>

namespace Brivolt {

template <class... Payload>
class EventResponse {
 public:
  using Action = std::function<void(const Payload&...)>;

  void AddListener(Action action) {
    if (action) actions.push_back(std::move(action));
  }
  void RemoveAllListeners() { actions.clear(); }
  int Count() const { return static_cast<int>(actions.size()); }

  void Invoke(const Payload&... value) const {
    const std::vector<Action> snapshot = actions;  // an action may rebind the list
    for (const Action& action : snapshot) action(value...);
  }

 private:
  std::vector<Action> actions;
};

}  // namespace Brivolt
