#pragma once
// The screen after a won level: a random congratulation phrase, how far through the game the
// player is, the end text chosen by the game view and the next button. The game view shows the
// next button once the next level has loaded to 90 % and waits for ShouldShowNextLevel, which
// turns true when the player pressed next and the interstitial (if any) has closed.
#include <string>

#include "framework/views/UIView.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Text.h"

class ResultView : public UIView {
 public:
  static constexpr const char* PATH = "UI/Views/Result";
  static constexpr int MAX_PHRASE = 68;

  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::Animator> endTextDialog;
  engine::Ref<engine::Animator> handAnimatior;
  engine::Ref<engine::Text> congrateContent;
  engine::Ref<engine::Text> l_smarter;
  engine::Ref<engine::Text> endContent;
  engine::Ref<engine::GameObject> crossPromoButton;

  void EnableNextButton();
  void ShowEndText(const std::string& key);
  void ShowPercent(int per);
  bool ShouldShowNextLevel() const { return shouldShowNextLevel; }
  void OnNextClicked();
  void OnSettingPressed();

  void OnLoaded() override;
  void OnStartPlayingAnimHide() override;
  void OnClose() override;

  const std::string& EndContentID() const { return endContentID; }
  int PerGood() const { return perGood; }
  int PhraseNumber() const { return phraseNumber; }
  // "<size=\"80\">per%</size>" in the "UI_SMART" format.
  static std::string SmartLine(int per);

 protected:
  void OnDestroy() override;

 private:
  void DrawPhrase();
  void UpdateLanguageText();
  void Unsubscribe();

  bool shouldShowNextLevel = false;
  bool nextRequested = false;  // a second press while the interstitial is up changes nothing
  std::string endContentID;
  int perGood = 1;
  int phraseNumber = 0;
  int languageToken = 0;
};
