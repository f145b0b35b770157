/*
 * Turns pointer events and canvas group state into a button's tint, squash and click callback. The
 * pointer handlers record pressed and hover flags, and ApplyTint derives the colour from them,
 * again in each LateUpdate. Release undoes a press, whether the pointer went up, the button was
 * disabled or SetInteractable(false) was called.
 */
#include "platform/render/ui/Button.h"

#include "platform/engine/object/GameObject.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Graphic.h"

namespace engine {

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  ApplyTint();
}

void Button::SetInteractable(bool value) {
  interactable_ = value;
  if (!value) Release();
  ApplyTint();
}

bool Button::IsInteractable() const {
  if (!interactable_) return false;
  // The walk starts at the button's own object, so a group placed on it counts too.
  for (Transform* t = transform; t; t = t->parent()) {
    auto* g = t->gameObject->GetComponent<CanvasGroup>();
    if (g && g->enabled() && !g->interactable) return false;
  }
  return true;
}

void Button::ApplyTint() {
  if (!targetGraphic) return;
  if (!IsInteractable())
    targetGraphic->tint = disabledColor;
  else if (pressed_)
    targetGraphic->tint = pressedColor;
  else if (hovered_)
    targetGraphic->tint = highlightedColor;
  else
    targetGraphic->tint = normalColor;
}

void Button::OnPointerDown(PointerEventData&) {
  // A second press is ignored while one is held; otherwise restScale_ would take the squashed
  // scale, 0.92 of the true one, and the button would not return to full size.
  if (!IsInteractable() || pressed_) return;
  pressed_ = true;
  if (squash) {
    restScale_ = transform->localScale();
    transform->SetLocalScale(restScale_ * PRESSED_SCALE);
  }
  ApplyTint();
}

void Button::Release() {
  if (!pressed_) return;
  pressed_ = false;
  if (squash) transform->SetLocalScale(restScale_);
  ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) { Release(); }

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
  ApplyTint();
}

void Button::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  ApplyTint();
}

void Button::OnDisable() {
  Release();
  hovered_ = false;
}

void Button::LateUpdate() {
  // Canvas groups may change interactability at any time.
  ApplyTint();
}

}  // namespace engine
