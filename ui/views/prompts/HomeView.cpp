/*
 * Runs the home panel: loading it passes the cross-promotion button to the services and reveals
 * the next button, which the template builds hidden.
 */
#include "ui/views/prompts/HomeView.h"

#include "app/progression/GameApplication.h"
#include "ui/stack/UIManager.h"
#include "ui/views/SettingView.h"
#include "ui/views/ViewServices.h"

void HomeView::OnLoaded() {
  UIView::OnLoaded();
  UIManager* ui = UIManager::Instance();
  // The flag is true when the OVERLAY layer is empty, and also when there is no UIManager to ask.
  ViewServices::Current().UpdateCrossPromoButton(crossPromoButton.Get(), !ui || ui->IsLayerEmpty(UILayer::OVERLAY));
  EnableNextButton();
}

void HomeView::EnableNextButton() {
  if (engine::Button* b = nextButton.Get()) b->gameObject->SetActive(true);
}

void HomeView::OnNextClicked() {
  Brivolt::GameApplication* app = Brivolt::GameApplication::Instance();
  if (app && app->IsDebugMode()) return;
  OnClose();
}

void HomeView::OnSettingPressed() {
  if (UIManager* ui = UIManager::Instance()) ui->PushView(SettingView::PATH, UILayer::FOREGROUND);
  ViewServices::Current().ClearActiveNativeAd();
}
