#pragma once
// The settings screen: music and sound switches, version label, language button, community
// link and the cross-promotion button. The two switches double as the dot (sound) and dash
// (music) keys of a Morse code: a word that equals the configured debug code turns debug mode on.
#include <string>

#include "framework/views/UIView.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"

class SettingView : public UIView {
 public:
  static constexpr const char* PATH = "UI/Views/Setting";
  static constexpr int ACTIVE = 0;
  static constexpr int DEACTIVE = 1;
  static constexpr float CHEAT_LETTER_TIME = 0.5f;
  static constexpr float CHEAT_RESET_TIME = 3.0f;

  engine::Ref<engine::Image> musicButton;
  engine::Ref<engine::Image> sfxButton;
  engine::SpritePtr sprites[2];
  engine::Ref<engine::GameObject> crossPromoButton;
  engine::Ref<engine::Text> versionInfo;
  engine::Ref<engine::Text> cheatInfo;
  engine::Ref<engine::Image> languageImage;

  void OnMusicButtonPressed();
  void OnSFXButtonPressed();
  void OnLanguageButtonPressed();
  void OnChatWithUsPressed();
  void OnSocialButtonPressed();
  void OnLoaded() override;
  void OnClose() override;

  const std::string& CurrentCheatWord() const { return currentCheatWord; }
  const std::string& CurrentCheatSignal() const { return currentCheatSignal; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void UpdateLanguage();
  void AddCheatSymbol(char symbol);
  void ShowCheat(const std::string& text);
  void UpdateFaces();
  void Unsubscribe();

  float cheatSignalTimer = 0.0f;
  std::string currentCheatSignal;
  std::string currentCheatWord;
  int languageToken = 0;
};
