#include "presentation/sound/SoundTrigger.h"

#include "framework/game/HapticFeedback.h"
#include "presentation/sound/SoundSystem.h"

void SoundTrigger::TriggerSFX() {
  if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(soundID);
  if (hapticType != BaseGame::UIFeedbackType::NONE) BaseGame::HapticFeedback::Generate(hapticType);
}
