#pragma once
// A wrong-answer panel: the lose icon played at the spot of the wrong answer.
#include "framework/views/UIView.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/ui/RectTransform.h"

class ResultIcon;

class WrongView : public UIView {
 public:
  static constexpr const char* PATH = "UI/Views/Wrong";
  engine::Ref<ResultIcon> result;
  engine::Ref<engine::RectTransform> objPos;

  void OnLoaded() override;
  void OnUnloaded() override;
  // Restarts the icon, pulses a warning, plays the lose sound and moves the mark to position
  // (its x and y; the mark keeps its depth).
  void TriggerFailed(engine::Vector3 position);
};
