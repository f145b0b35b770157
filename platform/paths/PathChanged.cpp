/*
 * Keeps handlers in a list that the notifier owns through a shared_ptr and subscriptions reach
 * through a weak_ptr, so either side may go first. Subscribe gives each handler an id and Release
 * erases by that id. Notify looks each id up again before the call, which lets handlers change the
 * list while it runs.
 */
#include "platform/paths/PathChanged.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine::paths {

namespace detail {
struct HandlerList {
  struct Entry {
    int id;
    // Shared so that Notify can keep a handler alive while it runs, even if it releases its own
    // subscription and its entry is erased.
    std::shared_ptr<std::function<void()>> handler;
  };
  std::vector<Entry> entries;
  // Ids start at 1, so the 0 of an empty or moved-from subscription matches no entry.
  int nextId = 1;
};
}  // namespace detail

PathSubscription::PathSubscription(PathSubscription&& other) noexcept
    : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}

PathSubscription& PathSubscription::operator=(PathSubscription&& other) noexcept {
  if (this != &other) {
    // Without this the handler held until now would stay subscribed with no handle left to remove
    // it.
    Release();
    list_ = std::move(other.list_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void PathSubscription::Release() {
  if (auto list = list_.lock()) {
    auto& e = list->entries;
    e.erase(std::remove_if(e.begin(), e.end(), [this](const auto& x) { return x.id == id_; }), e.end());
  }
  list_.reset();
  id_ = 0;
}

bool PathSubscription::active() const {
  auto list = list_.lock();
  if (!list) return false;
  return std::any_of(list->entries.begin(), list->entries.end(), [this](const auto& x) { return x.id == id_; });
}

PathChanged::PathChanged() : list_(std::make_shared<detail::HandlerList>()) {}
PathChanged::~PathChanged() = default;

PathSubscription PathChanged::Subscribe(std::function<void()> handler) {
  if (!handler) return {};
  const int id = list_->nextId++;
  list_->entries.push_back({id, std::make_shared<std::function<void()>>(std::move(handler))});
  return PathSubscription(list_, id);
}

void PathChanged::Notify() {
  // Keep the list alive and work from a copy of the ids: handlers may subscribe, release or
  // destroy the notifier's owner while we run.
  std::shared_ptr<detail::HandlerList> list = list_;
  std::vector<int> ids;
  ids.reserve(list->entries.size());
  for (const auto& e : list->entries) ids.push_back(e.id);
  for (int id : ids) {
    auto it = std::find_if(list->entries.begin(), list->entries.end(), [id](const auto& x) { return x.id == id; });
    if (it == list->entries.end()) continue;  // released by an earlier handler
    std::shared_ptr<std::function<void()>> h = it->handler;
    (*h)();
  }
}

int PathChanged::subscriberCount() const { return static_cast<int>(list_->entries.size()); }

}  // namespace engine::paths
