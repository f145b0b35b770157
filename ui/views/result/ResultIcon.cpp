/*
 * Plays a win or lose animation through triggers and passes its end on to OnFinishPlaying; it also
 * fills a progress bar.
 */
#include "ui/views/result/ResultIcon.h"

#include <algorithm>

#include "platform/engine/object/GameObject.h"
#include "platform/render/ui/Image.h"

void ResultIcon::Awake() {
  animator = gameObject->GetComponent<engine::Animator>();
  if (engine::Animator* a = animator.Get())
    a->SetEventHandler("FinishPlayAnimation", [this] { FinishPlayAnimation(); });
}

void ResultIcon::SetActive(bool value) {
  if (engine::Animator* a = animator.Get()) a->SetEnabled(value);
  gameObject->SetActive(value);
}

void ResultIcon::PlayAnimation(bool isWin) {
  if (engine::Animator* a = animator.Get()) a->SetTrigger(isWin ? "Win" : "Lose");
}

void ResultIcon::FinishPlayAnimation() {
  if (OnFinishPlaying) OnFinishPlaying();
}

void ProgressBar::SetProgress(float p) {
  // Clamped, so 1.3 gives a full bar; a mask that is unset or not an Image is left alone.
  if (auto* image = dynamic_cast<engine::Image*>(mask.Get())) image->fillAmount = std::clamp(p, 0.0f, 1.0f);
}
