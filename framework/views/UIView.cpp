/*
 * Turns show and hide requests into animator triggers and raises a busy flag that the animation's
 * end events clear again. Closing goes through one action shared by all views.
 */
#include "framework/views/UIView.h"

#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"

void UIView::Awake() {
  animator = GetComponent<engine::Animator>();
  if (engine::Animator* a = animator.Get()) {
    // The handlers call virtual methods, so a derived view's overrides answer the events.
    a->SetEventHandler("OnStartPlayingAnimShow", [this] { OnStartPlayingAnimShow(); });
    a->SetEventHandler("OnEndPlayingAnimShow", [this] { OnEndPlayingAnimShow(); });
    a->SetEventHandler("OnStartPlayingAnimHide", [this] { OnStartPlayingAnimHide(); });
    a->SetEventHandler("OnEndPlayingAnimHide", [this] { OnEndPlayingAnimHide(); });
  }
}

void UIView::PlayShowAnimation() {
  // Without an animator the flag stays down; no end event would come to clear it.
  if (engine::Animator* a = animator.Get()) {
    a->SetTrigger("Show");
    isInMenuTransision = true;
  }
}

void UIView::PlayHideAnimation() {
  if (engine::Animator* a = animator.Get()) {
    a->SetTrigger("Hide");
    isInMenuTransision = true;
  }
}

namespace {
std::function<void(UIView*)>& CloseAction() {
  // Created on first use, so installing an action does not depend on static initialisation order.
  static std::function<void(UIView*)> action;
  return action;
}
}  // namespace

void UIView::SetCloseAction(std::function<void(UIView*)> action) { CloseAction() = std::move(action); }

void UIView::OnClose() {
  // Until an action is installed, a close request does nothing.
  if (CloseAction()) CloseAction()(this);
}

bool UIView::IsActive() const { return gameObject->activeSelf(); }
void UIView::SetActive(bool active) { gameObject->SetActive(active); }
void UIView::Destroy() { engine::Object::Destroy(gameObject); }
