/*
 * Connects a view to its animator and to the manager. Awake binds the four animation events to the
 * view's hooks, and the Play methods fire the matching trigger. A view without an animator skips
 * both.
 */
#include "ui/stack/UIView.h"

#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "ui/stack/UIManager.h"

void UIView::Awake() {
  animator = GetComponent<engine::Animator>();
  if (engine::Animator* a = animator.Get()) {
    // The event names must match those in ViewAnimation::Standard.
    a->SetEventHandler("OnStartPlayingAnimShow", [this] { OnStartPlayingAnimShow(); });
    a->SetEventHandler("OnEndPlayingAnimShow", [this] { OnEndPlayingAnimShow(); });
    a->SetEventHandler("OnStartPlayingAnimHide", [this] { OnStartPlayingAnimHide(); });
    a->SetEventHandler("OnEndPlayingAnimHide", [this] { OnEndPlayingAnimHide(); });
  }
}

void UIView::PlayShowAnimation() {
  if (engine::Animator* a = animator.Get()) {
    a->SetTrigger("Show");
    // Raised with the trigger, not by the start event, so the flag is already set when the call
    // returns.
    isInMenuTransision = true;
  }
}

void UIView::PlayHideAnimation() {
  if (engine::Animator* a = animator.Get()) {
    a->SetTrigger("Hide");
    isInMenuTransision = true;
  }
}

void UIView::OnClose() {
  if (UIManager* m = UIManager::Instance()) m->PopView(this, nullptr);
}

bool UIView::IsActive() const { return gameObject->activeSelf(); }
void UIView::SetActive(bool active) { gameObject->SetActive(active); }
void UIView::Destroy() { engine::Object::Destroy(gameObject); }
