#pragma once
// A two-state button: its face is tinted and its icon swapped by the state (ACTIVE = 0,
// INACTIVE = 1); pressing it hands the button to its action.
#include <functional>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/render/ui/Image.h"

enum class BUTTON_STATUS : int { ACTIVE = 0, INACTIVE = 1 };

class CustomizeButton : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> CustomButton;
  engine::Ref<engine::Image> ButtonIcon;
  bool forceNativeSize = false;
  engine::SpritePtr statusIcon[2];
  engine::Color statusColor[2] = {engine::Color::white(), engine::Color(0.8f, 0.8f, 0.8f, 1.0f)};
  std::function<void(CustomizeButton*)> pressedAction;

  void SetEnable(bool value);
  void OnButtonPressed();
  bool Enabled() const { return enable; }

 private:
  bool enable = false;
};
