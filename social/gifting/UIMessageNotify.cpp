/*
 * Shows messages raised on the bound StringEvent channel as banner text and plays the banner's
 * animation.
 */
#include "social/gifting/UIMessageNotify.h"

#include "platform/engine/object/GameObject.h"

namespace Brivolt {

void UIMessageNotify::Awake() { animator = gameObject->GetComponent<engine::Animator>(); }

void UIMessageNotify::OnDestroy() {
  // The channel was given a pointer to this object, so the registration must end before the object
  // does.
  if (bound) bound->UnregisterListener(this);
  bound.reset();
}

void UIMessageNotify::ListenTo(const std::shared_ptr<StringEvent>& channel) {
  if (bound) bound->UnregisterListener(this);
  bound = channel;
  if (bound) bound->RegisterListener(this);
}

void UIMessageNotify::OnMessageNotify(const std::string& message) {
  if (engine::Text* label = content.Get()) label->text = message;
  if (engine::Animator* a = animator.Get()) a->SetTrigger("Show");
}

}  // namespace Brivolt
