#pragma once
// The rate prompt shown after the review level: the rate button sends "android_rating" and
// opens the game's store page (every press does both); closing uses the base OnClose.
#include "framework/views/UIView.h"

class RateView : public UIView {
 public:
  static constexpr const char* PATH = "UI/Views/Rate";
  void OnRatingButtonPressed();
};
