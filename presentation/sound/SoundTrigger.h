#pragma once
// A designer-bound control's sound: one effect and, optionally, a haptic pulse.
#include "framework/game/RunState.h"
#include "platform/engine/object/Behaviour.h"
#include "presentation/sound/SoundIDs.h"

class SoundTrigger : public engine::Behaviour {
 public:
  SoundIDs soundID = SoundIDs::EMPTY;
  BaseGame::UIFeedbackType hapticType = BaseGame::UIFeedbackType::NONE;

  void TriggerSFX();
};
