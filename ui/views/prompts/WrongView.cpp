/*
 * Plays the lose icon with haptics and sound where the wrong answer was given, and keeps a finish
 * callback on the icon only while the view is loaded.
 */
#include "ui/views/prompts/WrongView.h"

#include "framework/game/HapticFeedback.h"
#include "platform/engine/object/GameObject.h"
#include "presentation/sound/SoundSystem.h"
#include "ui/views/result/ResultIcon.h"

void WrongView::OnLoaded() {
  UIView::OnLoaded();
  if (ResultIcon* icon = result.Get()) icon->OnFinishPlaying = [] {};
}

void WrongView::OnUnloaded() {
  UIView::OnUnloaded();
  if (ResultIcon* icon = result.Get()) icon->OnFinishPlaying = nullptr;
}

void WrongView::TriggerFailed(engine::Vector3 position) {
  ResultIcon* icon = result.Get();
  if (icon) {
    // Switching off and on re-enables the icon even in mid-play, and it has to come before
    // PlayAnimation sets the trigger.
    icon->SetActive(false);
    icon->SetActive(true);
  }
  BaseGame::HapticFeedback::Generate(BaseGame::UIFeedbackType::Warning);
  if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(SoundIDs::SFX_LOSE);
  if (icon) icon->PlayAnimation(false);
  if (engine::RectTransform* rt = objPos.Get()) {
    engine::Vector3 p = rt->transform->position();
    rt->transform->SetPosition({position.x, position.y, p.z});
  }
}
