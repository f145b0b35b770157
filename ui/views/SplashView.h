#pragma once
// The start-up screen. It fades instead of using an animation: the show starts fading the logo
// in over fadingTime, plays the sonic brand 0.1 s later and then waits fadingTime (1.1 s in all
// by default); the hide fades background and logos out over fadingTime.
#include "framework/views/UIView.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/ui/Image.h"

class SplashView : public UIView {
 public:
  static constexpr const char* PATH = "UI/Views/Splash";

  engine::Ref<engine::Image> logo;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Image> sublogo;
  float fadingTime = 1.0f;

  void OnLoaded() override;
  void PlayShowAnimation() override;
  void PlayHideAnimation() override;

 private:
  engine::Coroutine ShowSequence();
  engine::Coroutine HideSequence();
};
