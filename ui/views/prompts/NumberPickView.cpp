/*
 * Steps a number within its limits, redraws it after each step and raises it on confirm.
 */
#include "ui/views/prompts/NumberPickView.h"

#include <algorithm>
#include <string>

void NumberPickView::ShowNumber() {
  if (engine::Text* t = _lNumber.Get()) t->text = std::to_string(number);
}

void NumberPickView::OnNext() {
  // At 20 the sum 21 is cut back to 20, so the count does not wrap.
  number = std::min(number + 1, MAX_NUMBER);
  ShowNumber();
}

void NumberPickView::OnBack() {
  number = std::max(number - 1, MIN_NUMBER);
  ShowNumber();
}

void NumberPickView::OnConfirm() {
  if (NumberPickEvent) NumberPickEvent->Raise(number);
}

void NumberPickView::OnTriggerWin(bool isWin) {
  if (engine::Animator* a = _anim.Get()) a->SetTrigger(isWin ? "Win" : "Lose");
}
