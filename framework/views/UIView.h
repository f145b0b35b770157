#pragma once
// Base of every screen: created from a template by path and owned by the view stack from push
// to pop. Life of a view: created → OnLoaded → show animation → OnActivated → on the stack
// (OnDeactivated / OnActivated as views are pushed over it and popped) → removed → OnDeactivated
// → hide animation → OnUnloaded → destroyed.
//
// A view that animates must call OnEndPlayingAnimShow / OnEndPlayingAnimHide when its show and
// hide animations end (the standard view animation does so through animation events); a view
// without an animator counts as shown and hidden at once.
#include <functional>

#include "framework/views/UILayer.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

class UIView : public engine::Behaviour {
 public:
  bool isFullscreen = false;

  virtual bool IsInAnimation() const { return isInMenuTransision; }
  virtual void PlayShowAnimation();
  virtual void OnStartPlayingAnimShow() {}
  virtual void OnEndPlayingAnimShow() { isInMenuTransision = false; }
  virtual void PlayHideAnimation();
  virtual void OnStartPlayingAnimHide() {}
  virtual void OnEndPlayingAnimHide() { isInMenuTransision = false; }
  virtual void OnLoaded() {}
  virtual void OnUnloaded() {}
  virtual void OnActivated() {}
  virtual void OnDeactivated() {}
  // Asks the view stack to pop this view (through the close action it installed).
  virtual void OnClose();

  // Installed by the view stack: how a view asks to be closed. The view base sits below the
  // stack (mini-games derive their heads-up views from it), so it does not call the stack itself.
  static void SetCloseAction(std::function<void(UIView*)> action);

  bool IsActive() const;
  void SetActive(bool active);
  void SetLayer(UILayer l) { layer = l; }
  UILayer GetLayer() const { return layer; }
  void Destroy();

  engine::Animator* GetAnimator() const { return animator.Get(); }

 protected:
  // The creation hook: finds the animator on the same object and answers its end events.
  void Awake() override;

  bool isInMenuTransision = false;
  engine::Ref<engine::Animator> animator;
  UILayer layer = UILayer::FOREGROUND;
};
