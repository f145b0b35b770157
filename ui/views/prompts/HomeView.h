#pragma once
// A home panel with a next button, the settings button and the cross-promotion button.
#include "framework/views/UIView.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/ui/Button.h"

class HomeView : public UIView {
 public:
  static constexpr const char* PATH = "UI/Views/Home";
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::GameObject> crossPromoButton;

  void OnLoaded() override;
  void EnableNextButton();
  // Closes the view outside debug mode; in debug mode nothing.
  void OnNextClicked();
  void OnSettingPressed();
  void OnHeartChange() {}
};
