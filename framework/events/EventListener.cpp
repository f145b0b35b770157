/*
 * Keeps callbacks under increasing tokens and runs them from a copy of the list.
 */
#include "framework/events/EventListener.h"

#include <algorithm>

namespace Brivolt {

int ActionList::Add(Action action) {
  // Tokens start at 1, so 0 means nothing was stored.
  if (!action) return 0;
  entries.push_back({nextToken, std::move(action)});
  return nextToken++;
}

void ActionList::Remove(int token) {
  auto it = std::find_if(entries.begin(), entries.end(), [token](const Entry& e) { return e.token == token; });
  if (it != entries.end()) entries.erase(it);
}

void ActionList::Invoke() const {
  // The copy also keeps an action alive while it removes itself.
  const std::vector<Entry> snapshot = entries;
  for (const Entry& e : snapshot) e.action();
}

}  // namespace Brivolt
