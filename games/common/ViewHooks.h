// How a mini-game reaches the view stack for its heads-up views: push a view on the foreground
// layer, ask for the top one, pop it. The view stack installs these; until it does, push makes
// the view's template directly, top returns the last one made and pop destroys it.
#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace LooGames::ViewHooks {

using ViewCallback = std::function<void(engine::GameObject* view)>;

struct Hooks {
  std::function<void(const std::string& path, ViewCallback done)> pushForeground;
  std::function<void(ViewCallback done)> topForeground;
  std::function<void()> popForeground;
};

void Install(Hooks hooks);
void PushForeground(const std::string& path, ViewCallback done);
void TopForeground(ViewCallback done);
void PopForeground();

}  // namespace LooGames::ViewHooks
