/*
 * Runs view pushes and pops as coroutines, one transition at a time. A public request starts at
 * once when the manager is ready; otherwise it becomes a MenuCommand, which Update later runs
 * through the same Start or Answer method. isInTransition is raised when a sequence starts and
 * lowered just before its callback, so a callback can issue a request that starts immediately if
 * nothing is queued. Views are held through Refs and tested again after each wait, because they
 * can be destroyed during an animation.
 */
#include "ui/stack/UIManager.h"

#include <algorithm>

#include "framework/common/Logger.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/RectTransform.h"

namespace {
constexpr const char* TAG = "[UIManager]";
// Indexed by the UILayer value, so the order must match the enum and each layer needs a name.
constexpr const char* LAYER_NAMES[] = {"Background", "Foreground", "Overlay"};
}  // namespace

// The callback can be moved out because a command runs once and is then discarded.
void PushMenuCommand::Run(UIManager& manager) { manager.StartPush(path, layer, std::move(callback)); }
void PopMenuCommand::Run(UIManager& manager) { manager.StartPop(layer, std::move(callback), targeted, target); }
void GetTopMenuCommand::Run(UIManager& manager) { manager.AnswerTop(layer, callback); }

void UIManager::Awake() {
  SingletonPersistent::Awake();
  // A duplicate manager stops here, so it neither replaces the close action nor builds canvases.
  if (!IsRegisteredInstance()) return;
  UIView::SetCloseAction([](UIView* view) {
    if (UIManager* m = UIManager::Instance()) m->PopView(view, nullptr);
  });
  for (int i = 0; i < static_cast<int>(UILayer::COUNT); ++i) LayerTransform(static_cast<UILayer>(i));
}

engine::Transform* UIManager::LayerTransform(UILayer layer) {
  // A transform set beforehand is kept; only an empty slot gets a canvas, with sorting orders 10,
  // 20 and 30.
  auto& slot = LayerTransforms[static_cast<int>(layer)];
  if (!slot) {
    // One screen canvas per layer; the sorting order draws the overlay on top.
    engine::GameObject* go = engine::GameObject::Create(LAYER_NAMES[static_cast<int>(layer)], transform);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>()->sortingOrder = 10 * (static_cast<int>(layer) + 1);
    slot = go->transform;
  }
  return slot.Get();
}

engine::WaitUntil UIManager::WaitForReady() {
  engine::Ref<UIManager> self = this;
  // Also ends the wait when the manager is gone, so the waiting coroutine is not stuck; it should
  // not assume the manager still exists.
  auto ready = [self] { return !self || self->IsReady(); };
  return engine::WaitUntil(ready);
}

void UIManager::Update() {
  if (isInTransition || queueCommands.empty()) return;
  // Taken off the queue before it runs, so a callback fired inside Run can find the manager ready
  // if this was the last command.
  std::unique_ptr<MenuCommand> command = std::move(queueCommands.front());
  queueCommands.pop_front();
  command->Run(*this);
}

void UIManager::PushView(const std::string& path, UILayer layer, std::function<void(UIView*)> callback) {
  // Ready also means an empty queue. If B waits and the transition before it has just ended, a new
  // request C still lines up behind B.
  if (IsReady()) {
    StartPush(path, layer, std::move(callback));
  } else {
    queueCommands.push_back(std::make_unique<PushMenuCommand>(path, layer, std::move(callback)));
  }
}

void UIManager::PopView(UILayer layer, std::function<void()> callback) {
  if (IsReady()) {
    StartPop(layer, std::move(callback));
  } else {
    queueCommands.push_back(std::make_unique<PopMenuCommand>(layer, std::move(callback)));
  }
}

void UIManager::PopView(UIView* view, std::function<void()> callback) {
  // Only the layer is read from the view. A null view does nothing, and the callback is not
  // called.
  if (view) PopView(view->GetLayer(), std::move(callback));
}

void UIManager::RemoveView(UIView* view, std::function<void()> callback) {
  if (!view) return;
  if (IsReady()) {
    StartPop(view->GetLayer(), std::move(callback), true, view);
  } else {
    queueCommands.push_back(std::make_unique<PopMenuCommand>(view, view->GetLayer(), std::move(callback)));
  }
}

void UIManager::GetTopView(UILayer layer, std::function<void(UIView*)> callback) {
  if (IsReady()) {
    AnswerTop(layer, callback);
  } else {
    queueCommands.push_back(std::make_unique<GetTopMenuCommand>(layer, std::move(callback)));
  }
}

void UIManager::AnswerTop(UILayer layer, const std::function<void(UIView*)>& callback) {
  if (callback) callback(Top(layer));
}

UIView* UIManager::Top(UILayer layer) const {
  const auto& stack = viewStacks[static_cast<int>(layer)];
  return stack.empty() ? nullptr : stack.back().Get();
}

void UIManager::StartPush(const std::string& path, UILayer layer, std::function<void(UIView*)> callback) {
  isInTransition = true;
  auto cached = templateCache.find(path);
  // A negative answer is cached too, so a template must be registered before the first push of its
  // path.
  if (cached == templateCache.end()) cached = templateCache.emplace(path, engine::Templates::IsRegistered(path)).first;
  StartCoroutine(PushSequence(path, layer, std::move(callback)));
}

void UIManager::StartPop(UILayer layer, std::function<void()> callback, bool targeted, engine::Ref<UIView> target) {
  auto& stack = viewStacks[static_cast<int>(layer)];
  if (targeted && (!target || std::find(stack.begin(), stack.end(), target) == stack.end())) {
    if (callback) callback();  // already gone: nothing else to take off
    return;
  }
  if (stack.empty()) return;  // ignored: no callback, no transition
  isInTransition = true;
  StartCoroutine(PopSequence(layer, std::move(callback), targeted, std::move(target)));
}

// The path is taken by value because the coroutine can outlive the queued command that owns the
// original string.
engine::Coroutine UIManager::PushSequence(std::string path, UILayer layer, std::function<void(UIView*)> callback) {
  isInTransition = true;
  UIView* view = nullptr;
  if (templateCache[path]) {
    engine::GameObject* go = engine::Templates::Instantiate(path, LayerTransform(layer));
    view = go ? go->GetComponent<UIView>() : nullptr;
    if (!view && go) engine::Object::Destroy(go);
  }
  if (!view) {
    // A push that cannot make its view ends here instead of keeping the manager busy for good.
    Brivolt::Logger::Error("Cannot push view " + path + ": no template with a view at that path", TAG);
    isInTransition = false;
    if (callback) callback(nullptr);
    co_return;
  }
  // The layer is set first so that OnLoaded can already rely on it.
  view->SetLayer(layer);
  view->OnLoaded();
  view->PlayShowAnimation();
  engine::Ref<UIView> pushed = view;
  auto animating = [pushed] { return pushed && pushed->IsInAnimation(); };
  co_await engine::WaitWhile(animating);
  // The view is not on the stack yet, so there is nothing to undo.
  if (!pushed) {
    isInTransition = false;
    if (callback) callback(nullptr);
    co_return;
  }

  auto& stack = viewStacks[static_cast<int>(layer)];
  pushed->OnActivated();
  // Top still returns the previous view, since the new one is appended further down; the same
  // order keeps the loop below from hiding the new view.
  if (UIView* below = Top(layer)) below->OnDeactivated();
  if (pushed->isFullscreen) {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
      UIView* v = it->Get();
      if (!v) continue;
      v->SetActive(false);
      // Views below a fullscreen one were hidden when it was pushed. With A fullscreen under B and
      // C, pushing a fullscreen D hides C, B and A and stops.
      if (v->isFullscreen) break;
    }
  }
  stack.push_back(pushed);
  isInTransition = false;
  if (callback) callback(pushed.Get());
}

engine::Coroutine UIManager::PopSequence(UILayer layer, std::function<void()> callback, bool targeted,
                                         engine::Ref<UIView> target) {
  isInTransition = true;
  auto& stack = viewStacks[static_cast<int>(layer)];
  // StartPop has made sure that the stack is not empty and that a target is on it, so the iterator
  // is valid.
  auto at = targeted ? std::find(stack.begin(), stack.end(), target) : stack.end() - 1;
  const bool wasTop = at == stack.end() - 1;
  // Views above the removed one that cover the screen keep what lies below it hidden.
  const bool coveredAbove =
      std::any_of(at + 1, stack.end(), [](const engine::Ref<UIView>& v) { return v && v->isFullscreen; });
  // Kept as a signed index because erase invalidates the iterator, and so that the loop below can
  // end at -1.
  const auto below = at - stack.begin();
  engine::Ref<UIView> removed = *at;
  stack.erase(at);
  // A view taken from further down was deactivated when another covered it, so no activation
  // changes.
  if (wasTop) {
    if (UIView* top = Top(layer)) top->OnActivated();
    if (removed) removed->OnDeactivated();
  }
  // Undoes the hiding done by the push, before the hide animation, so the views beneath already
  // show while it plays. With A fullscreen, then B, then C fullscreen, popping C shows B, then A,
  // and stops.
  if (removed && removed->isFullscreen && !coveredAbove) {
    for (auto i = below - 1; i >= 0; --i) {
      UIView* v = stack[static_cast<size_t>(i)].Get();
      if (!v) continue;
      v->SetActive(true);
      if (v->isFullscreen) break;
    }
  }
  if (removed) {
    removed->PlayHideAnimation();
    auto animating = [removed] { return removed && removed->IsInAnimation(); };
    co_await engine::WaitWhile(animating);
  }
  if (UIView* v = removed.Get()) {
    v->OnUnloaded();
    v->Destroy();
  }
  isInTransition = false;
  if (callback) callback();
}
