/*
 * Reports the press first and then opens the store page.
 */
#include "ui/views/prompts/RateView.h"

#include "ui/views/ViewServices.h"

void RateView::OnRatingButtonPressed() {
  ViewServices::Current().SendEvent("android_rating", "");
  ViewServices::Current().OpenStorePage();
}
