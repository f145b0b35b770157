/*
 * Hands the cross-promotion button to the services on load, and answers an update press with an
 * event followed by the store page.
 */
#include "ui/views/prompts/UpdateView.h"

#include "ui/stack/UIManager.h"
#include "ui/views/ViewServices.h"

void UpdateView::OnLoaded() {
  UIView::OnLoaded();
  UIManager* ui = UIManager::Instance();
  ViewServices::Current().UpdateCrossPromoButton(crossPromoButton.Get(), !ui || ui->IsLayerEmpty(UILayer::OVERLAY));
}

void UpdateView::OnUpdateButtonPressed() {
  ViewServices::Current().SendEvent("press_update_button", "");
  ViewServices::Current().OpenStorePage();
}
