/*
 * Fills the result screen and tells the game view when to go on. Loading draws the phrase and
 * subscribes to language changes; the Show methods remember their key or percentage, so a language
 * change can rebuild the same lines. A press on next ends in shouldShowNextLevel, which the owner
 * reads, and does not close the view itself. The subscription captures this view, so closing and
 * destroying both drop it.
 */
#include "ui/views/result/ResultView.h"

#include "app/progression/GameApplication.h"
#include "framework/events/EventListener.h"
#include "platform/engine/Random.h"
#include "presentation/localization/Localization.h"
#include "presentation/localization/LocalizationCompanions.h"
#include "presentation/sound/SoundSystem.h"
#include "ui/stack/UIManager.h"
#include "ui/views/SettingView.h"
#include "ui/views/ViewServices.h"

namespace {
bool DebugMode() {
  Brivolt::GameApplication* app = Brivolt::GameApplication::Instance();
  return app && app->IsDebugMode();
}
}  // namespace

std::string ResultView::SmartLine(int per) {
  std::string arg = "<size=\"80\">" + std::to_string(per) + "%</size>";
  return FormatText(Localization::GetTextWithID("UI_SMART"), {arg});
}

void ResultView::OnLoaded() {
  UIView::OnLoaded();
  UIManager* ui = UIManager::Instance();
  ViewServices::Current().UpdateCrossPromoButton(crossPromoButton.Get(), !ui || ui->IsLayerEmpty(UILayer::OVERLAY));
  DrawPhrase();
  if (engine::Animator* hand = handAnimatior.Get()) hand->SetTrigger("show");
  if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(SoundIDs::SFX_COMPLETED_CHEER);
  if (Brivolt::EventListener* events = Brivolt::EventListener::Instance())
    languageToken = events->LanguageChangedEvents.Add([this] { UpdateLanguageText(); });
}

void ResultView::DrawPhrase() {
  // The upper bound passed is 69 and has to be exclusive for the keys to stay within
  // ENDING_PHRASE_1 to ENDING_PHRASE_68. A language change comes through here too and draws a new
  // number.
  phraseNumber = engine::Random::Range(1, MAX_PHRASE + 1);
  if (engine::Text* t = congrateContent.Get())
    t->text = Localization::GetTextWithID("ENDING_PHRASE_" + std::to_string(phraseNumber));
}

void ResultView::EnableNextButton() {
  if (engine::Button* b = nextButton.Get()) b->gameObject->SetActive(true);
}

void ResultView::ShowEndText(const std::string& key) {
  endContentID = key;
  std::string text = Localization::GetTextWithID(key);
  if (engine::Text* t = endContent.Get()) t->text = text;
  // A key without text leaves the bubble hidden. OnStartPlayingAnimHide makes the same test, so
  // "hide" is not fired for a bubble that was not shown.
  if (!text.empty())
    if (engine::Animator* a = endTextDialog.Get()) a->SetTrigger("show");
}

void ResultView::ShowPercent(int per) {
  if (engine::Text* t = l_smarter.Get()) t->text = SmartLine(per);
  perGood = per;
}

void ResultView::UpdateLanguageText() {
  DrawPhrase();
  if (!endContentID.empty())
    if (engine::Text* t = endContent.Get()) t->text = Localization::GetTextWithID(endContentID);
  if (engine::Text* t = l_smarter.Get()) t->text = SmartLine(perGood);
}

void ResultView::OnNextClicked() {
  if (nextRequested) return;
  nextRequested = true;
  if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(SoundIDs::SFX_UI_ACCEPT);
  // Debug mode skips the interstitial and lets the game view go on at once.
  if (DebugMode()) {
    shouldShowNextLevel = true;
    return;
  }
  // The ad may finish after the view is gone, so the callback holds a Ref and checks it instead of
  // using this.
  engine::Ref<ResultView> self = this;
  ViewServices::Current().ShowInterstitial([self] {
    if (ResultView* v = self.Get()) v->shouldShowNextLevel = true;
  });
}

void ResultView::OnSettingPressed() {
  if (UIManager* ui = UIManager::Instance()) ui->PushView(SettingView::PATH, UILayer::FOREGROUND);
  ViewServices::Current().ClearActiveNativeAd();
}

void ResultView::OnStartPlayingAnimHide() {
  UIView::OnStartPlayingAnimHide();
  engine::Text* t = endContent.Get();
  if (t && !t->text.empty())
    if (engine::Animator* a = endTextDialog.Get()) a->SetTrigger("hide");
}

void ResultView::OnClose() {
  UIView::OnClose();
  Unsubscribe();
}

void ResultView::OnDestroy() { Unsubscribe(); }

void ResultView::Unsubscribe() {
  // Token 0 means not subscribed. OnClose and OnDestroy can both get here, and the second call
  // then returns early.
  if (languageToken == 0) return;
  if (Brivolt::EventListener* events = Brivolt::EventListener::Instance())
    events->LanguageChangedEvents.Remove(languageToken);
  languageToken = 0;
}
