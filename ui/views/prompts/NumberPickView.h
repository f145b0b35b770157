/*
 * Holds the picker's state: a number kept within fixed limits, plus links to its label, animator
 * and event that are set from outside.
 */
#pragma once
// A number picker for question levels: 0 to 20, starting at 1; confirm raises NumberPickEvent.
#include <memory>

#include "framework/events/Channels.h"
#include "framework/views/UIView.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/ui/Text.h"

class NumberPickView : public UIView {
 public:
  static constexpr const char* PATH = "UI/Views/NumberPick";
  static constexpr int MIN_NUMBER = 0;
  static constexpr int MAX_NUMBER = 20;

  engine::Ref<engine::Text> _lNumber;
  std::shared_ptr<Brivolt::IntEvent> NumberPickEvent;
  engine::Ref<engine::Animator> _anim;
  // Has to match the "1" the template writes, since the label is refreshed only by OnNext and
  // OnBack.
  int number = 1;

  void OnNext();
  void OnBack();
  void OnConfirm();
  void OnTriggerWin(bool isWin = false);

 private:
  void ShowNumber();
};
