#pragma once
// The scene's two global notifications: the reset button and a language change.
//
// Each list invokes its actions in subscription order; dispatching with none does nothing.
// Add returns a token for Remove. An action added or removed during a dispatch takes effect
// from the next dispatch on (the dispatch walks the list as it was when it began).
#include <functional>
#include <vector>

#include "framework/common/Singleton.h"

namespace Brivolt {

class ActionList {
 public:
  using Action = std::function<void()>;

  int Add(Action action);
  void Remove(int token);
  void Invoke() const;
  int Count() const { return static_cast<int>(entries.size()); }

 private:
  struct Entry {
    int token;
    Action action;
  };
  std::vector<Entry> entries;
  int nextToken = 1;
};

class EventListener : public Utilities::SingletonMonoBehavior<EventListener> {
 public:
  ActionList ResetButtonEvents;
  ActionList LanguageChangedEvents;

  void DispatchResetButton() const { ResetButtonEvents.Invoke(); }
  void DispatchLanguageChanged() const { LanguageChangedEvents.Invoke(); }
};

}  // namespace Brivolt
