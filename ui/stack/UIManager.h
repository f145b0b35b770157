#pragma once
// Creates, shows, hides and destroys views on three layers, each with its own stack.
//
// Ordering: requests take effect strictly in the order they were made. A request made while
// the manager is ready starts at once, inside the call (a view without an animation is fully
// pushed or popped, callback included, before the call returns). A request made during a
// transition, or behind queued requests, is queued and starts at the earliest in the frame after
// the previous transition ended; at most one queued request starts per frame (in Update).
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/common/Singleton.h"
#include "framework/views/UILayer.h"
#include "framework/views/UIView.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/sequence/Coroutine.h"
#include "platform/render/scene/Camera.h"
#include "ui/stack/MenuCommand.h"

class UIManager : public Brivolt::Utilities::SingletonPersistent<UIManager> {
 public:
  engine::Ref<engine::Camera> uiCamera;
  // The parent of each layer's views; made as three screen canvases when not set.
  engine::Ref<engine::Transform> LayerTransforms[static_cast<int>(UILayer::COUNT)];

  bool IsReady() const { return !isInTransition && queueCommands.empty(); }
  bool IsInTransition() const { return isInTransition; }
  // co_await manager->WaitForReady(): ends at the first test at which the manager is ready.
  engine::WaitUntil WaitForReady();

  void PushView(const std::string& path, UILayer layer, std::function<void(UIView*)> callback = nullptr);
  void PopView(UILayer layer, std::function<void()> callback = nullptr);
  // Pops the top view of the view's layer, whichever view that is.
  void PopView(UIView* view, std::function<void()> callback = nullptr);
  // Takes this very view off its layer, wherever it is in the stack (queued like a pop; a view
  // already gone by then only gets the callback).
  void RemoveView(UIView* view, std::function<void()> callback = nullptr);
  void GetTopView(UILayer layer, std::function<void(UIView*)> callback);

  template <class T>
  T* GetActiveView(UILayer layer) const {
    for (const auto& ref : viewStacks[static_cast<int>(layer)])
      if (T* v = dynamic_cast<T*>(ref.Get())) return v;
    return nullptr;
  }
  bool IsLayerEmpty(UILayer layer) const { return viewStacks[static_cast<int>(layer)].empty(); }
  // The layer's stack, bottom first (for tests and the debug view).
  const std::vector<engine::Ref<UIView>>& Stack(UILayer layer) const { return viewStacks[static_cast<int>(layer)]; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  friend class PushMenuCommand;
  friend class PopMenuCommand;
  friend class GetTopMenuCommand;

  void StartPush(const std::string& path, UILayer layer, std::function<void(UIView*)> callback);
  // targeted: `target` only (nothing but the callback when it is gone), else the top view.
  void StartPop(UILayer layer, std::function<void()> callback, bool targeted = false, engine::Ref<UIView> target = {});
  void AnswerTop(UILayer layer, const std::function<void(UIView*)>& callback);
  engine::Coroutine PushSequence(std::string path, UILayer layer, std::function<void(UIView*)> callback);
  engine::Coroutine PopSequence(UILayer layer, std::function<void()> callback, bool targeted,
                                engine::Ref<UIView> target);
  engine::Transform* LayerTransform(UILayer layer);
  UIView* Top(UILayer layer) const;

  std::map<std::string, bool> templateCache;  // path -> the template exists; never shrinks
  std::vector<engine::Ref<UIView>> viewStacks[static_cast<int>(UILayer::COUNT)];
  std::deque<std::unique_ptr<MenuCommand>> queueCommands;
  bool isInTransition = false;
};
