// How a mini-game reaches the view stack for its heads-up views: push a view on the foreground
// layer (the push answers a handle), ask for the top one, pop the pushed view by its handle. The
// view stack installs these; until it does, push makes the view's template directly, top returns
// the last one made and pop destroys the view.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace LooGames::ViewHooks {

using ViewCallback = std::function<void(engine::GameObject* view)>;
// Names one pushed view; 0 names none.
using ViewHandle = std::uint64_t;

struct Hooks {
  std::function<void(const std::string& path, ViewCallback done)> pushForeground;
  std::function<void(ViewCallback done)> topForeground;
  // Takes this very view off the stack, wherever it is.
  std::function<void(engine::GameObject* view)> popView;
};

void Install(Hooks hooks);
// `done` runs when the view is shown (null when it could not be made).
ViewHandle PushForeground(const std::string& path, ViewCallback done);
void TopForeground(ViewCallback done);
// The view a push made, once shown and until popped; null otherwise.
engine::GameObject* ViewOf(ViewHandle handle);
// Pops the view the push with this handle made, whatever lies on top of it; a pop asked before
// the view is shown takes it off as soon as it is. A handle already popped does nothing.
void Pop(ViewHandle handle);

}  // namespace LooGames::ViewHooks
