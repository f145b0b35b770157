#pragma once
// Change notification of a path. Subscribe returns a handle that unsubscribes when it is
// released or destroyed, so a handler held as a member of its owner goes with that owner. A
// handle may outlive the notifier (it then does nothing); a handler released while a
// notification runs is not called after its release.
//
//   PathSubscription onEdit = creator->SubscribeChanged([this] { Resync(); });
//   onEdit.Release();  // or let it go with its owner
#include <functional>
#include <memory>

namespace engine::paths {

namespace detail {
struct HandlerList;
}

class PathSubscription {
 public:
  PathSubscription() = default;
  PathSubscription(PathSubscription&& other) noexcept;
  PathSubscription& operator=(PathSubscription&& other) noexcept;
  PathSubscription(const PathSubscription&) = delete;
  PathSubscription& operator=(const PathSubscription&) = delete;
  ~PathSubscription() { Release(); }

  void Release();
  // Subscribed, and the notifier still exists.
  bool active() const;

 private:
  friend class PathChanged;
  PathSubscription(std::weak_ptr<detail::HandlerList> list, int id) : list_(std::move(list)), id_(id) {}
  std::weak_ptr<detail::HandlerList> list_;
  int id_ = 0;
};

class PathChanged {
 public:
  PathChanged();
  ~PathChanged();
  PathChanged(const PathChanged&) = delete;
  PathChanged& operator=(const PathChanged&) = delete;

  [[nodiscard]] PathSubscription Subscribe(std::function<void()> handler);
  // Calls every handler subscribed when it starts, in subscription order.
  void Notify();
  int subscriberCount() const;

 private:
  std::shared_ptr<detail::HandlerList> list_;
};

}  // namespace engine::paths
