/*
 * Runs the settings screen: presses change the sound settings or open something, and the pictures
 * are redrawn from the sound system and localization, not from copies kept here. The two switches
 * also feed AddCheatSymbol, which collects symbols in currentCheatSignal; after a pause Update
 * turns the signal into a letter and checks currentCheatWord against the start of the debug code.
 * OnLoaded resets this state and subscribes to language changes, and Unsubscribe ends the
 * subscription.
 */
#include "ui/views/SettingView.h"

#include "app/progression/GameApplication.h"
#include "framework/events/EventListener.h"
#include "platform/engine/time/Time.h"
#include "platform/render/text/Emoji.h"
#include "presentation/localization/Localization.h"
#include "presentation/sound/SoundSystem.h"
#include "ui/stack/UIManager.h"
#include "ui/views/LanguagesView.h"
#include "ui/views/MorseCode.h"
#include "ui/views/ViewServices.h"
#include "ui/views/social/SocialView.h"

void SettingView::OnLoaded() {
  UIView::OnLoaded();
  UpdateLanguage();
  // The callback captures this, so the token must be given back before the view goes; OnClose and
  // OnDestroy both do so.
  if (Brivolt::EventListener* events = Brivolt::EventListener::Instance())
    languageToken = events->LanguageChangedEvents.Add([this] { UpdateLanguage(); });
  // The result is dropped: the call builds the table now instead of at the first letter.
  MorseCodeMap();
  currentCheatWord.clear();
  currentCheatSignal.clear();
  cheatSignalTimer = 0.0f;
  UpdateFaces();
  UIManager* ui = UIManager::Instance();
  // Without a UIManager the overlay layer counts as empty, so native ads are allowed.
  ViewServices::Current().UpdateCrossPromoButton(crossPromoButton.Get(), !ui || ui->IsLayerEmpty(UILayer::OVERLAY));
  if (engine::Text* v = versionInfo.Get()) {
    // Version 1.2 with build number 34 reads "v1.2(34)".
    std::string label = "v";
    label.append(ViewServices::Current().BuildVersion())
        .append("(")
        .append(ViewServices::Current().BuildNumber())
        .append(")");
    v->text = label;
  }
}

void SettingView::OnClose() {
  UIView::OnClose();
  Unsubscribe();
}

void SettingView::OnDestroy() { Unsubscribe(); }

void SettingView::Unsubscribe() {
  // Zero means no subscription, so when OnClose and OnDestroy both run, the second call does
  // nothing.
  if (languageToken == 0) return;
  if (Brivolt::EventListener* events = Brivolt::EventListener::Instance())
    events->LanguageChangedEvents.Remove(languageToken);
  languageToken = 0;
}

void SettingView::UpdateLanguage() {
  Localization* loc = Localization::Instance();
  if (!loc || !loc->CurrentLanguageInfo()) return;
  engine::SpritePtr flag = engine::Emoji::GetSprite(loc->CurrentLanguageInfo()->languageSprite);
  if (!flag) return;
  if (engine::Image* image = languageImage.Get()) {
    image->sprite = flag;
    image->SetNativeSize();
  }
}

void SettingView::UpdateFaces() {
  SoundSystem* sound = SoundSystem::Instance();
  // With no sound system both switches are drawn as on.
  bool music = !sound || sound->IsMusicEnable();
  bool sfx = !sound || sound->IsSFXEnable();
  if (engine::Image* m = musicButton.Get()) m->sprite = sprites[music ? ACTIVE : DEACTIVE];
  if (engine::Image* s = sfxButton.Get()) s->sprite = sprites[sfx ? ACTIVE : DEACTIVE];
}

void SettingView::OnMusicButtonPressed() {
  // The symbol is taken before the sound system is looked up, so the code can be entered without
  // one.
  AddCheatSymbol('1');
  if (SoundSystem* sound = SoundSystem::Instance()) {
    bool on = !sound->IsMusicEnable();
    sound->OnEnableMusic(on);
    sound->OnEnableAmb(on);  // music and ambience switch together
    UpdateFaces();
    sound->PlaySFX(SoundIDs::SFX_UI_ACCEPT);
  }
}

void SettingView::OnSFXButtonPressed() {
  AddCheatSymbol('0');
  if (SoundSystem* sound = SoundSystem::Instance()) {
    sound->OnEnableSFX(!sound->IsSFXEnable());
    UpdateFaces();
    sound->PlaySFX(SoundIDs::SFX_UI_ACCEPT);
  }
}

void SettingView::OnLanguageButtonPressed() {
  if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(SoundIDs::SFX_UI_ACCEPT);
  if (UIManager* ui = UIManager::Instance()) ui->PushView(LanguagesView::PATH, UILayer::FOREGROUND);
}

void SettingView::OnChatWithUsPressed() {
  if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(SoundIDs::SFX_UI_ACCEPT);
  std::string link = ViewServices::Current().CommunityLink();
  if (!link.empty()) ViewServices::Current().OpenURL(link);
}

void SettingView::ShowCheat(const std::string& text) {
  if (engine::Text* c = cheatInfo.Get()) c->text = text;
}

void SettingView::AddCheatSymbol(char symbol) {
  currentCheatSignal += symbol;
  // No code in the table has more than five symbols, so a sixth cannot lead to a letter; it drops
  // the word as well as the signal.
  if (currentCheatSignal.size() > 5) {
    currentCheatWord.clear();
    currentCheatSignal.clear();
    ShowCheat(currentCheatWord);
  }
  // Each press restarts the pause that ends a letter.
  cheatSignalTimer = 0.0f;
}

void SettingView::Update() {
  float dt = engine::Time::deltaTime();
  if (!currentCheatSignal.empty()) {
    cheatSignalTimer += dt;
    // Until 0.5 s pass without a press the signal may still grow: "0" is 'e', but "01" is 'a'.
    if (cheatSignalTimer < CHEAT_LETTER_TIME) return;
    cheatSignalTimer = 0.0f;
    const auto& map = MorseCodeMap();
    auto letter = map.find(currentCheatSignal);
    bool valid = false;
    std::string code;
    if (Brivolt::GameApplication* app = Brivolt::GameApplication::Instance()) code = app->GetDebugCode();
    if (letter != map.end()) {
      currentCheatWord += letter->second;
      size_t last = currentCheatWord.size() - 1;
      // Only the newest letter is compared, since the earlier ones passed when they were added.
      // The size test comes first and keeps code[last] in range; with no application code is empty
      // and the letter fails.
      valid = code.size() >= currentCheatWord.size() && code[last] == letter->second;
    }
    // For a code "ab", 'a' is shown and kept, a following 'b' completes it, and another letter or
    // an unknown signal empties the word.
    if (valid && currentCheatWord.size() == code.size()) {
      if (Brivolt::GameApplication* app = Brivolt::GameApplication::Instance()) app->EnableDebugMode();
      currentCheatWord.clear();
      ShowCheat("DONE!");
    } else if (valid) {
      ShowCheat(currentCheatWord);
    } else {
      currentCheatWord.clear();
      ShowCheat(currentCheatWord);
    }
    currentCheatSignal.clear();
  } else if (!currentCheatWord.empty()) {
    // The word waits for its next letter however long the pause.
    cheatSignalTimer += dt;
    if (cheatSignalTimer >= CHEAT_RESET_TIME) cheatSignalTimer = 0.0f;
  }
}

void SettingView::OnSocialButtonPressed() {
  if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(SoundIDs::SFX_UI_ACCEPT);
  if (UIManager* ui = UIManager::Instance()) ui->PushView(SocialView::PATH, UILayer::FOREGROUND);
}
