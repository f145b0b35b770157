/*
 * Tests the settings view through its button handlers, inside a stepped world that holds the UI
 * manager, application, sound, localization and event components. The fixture opens the view, and
 * the tests then press buttons, step time and compare the view with the component it should have
 * changed. The two sound switches double as a Morse key: their presses form a letter, a pause ends
 * it, and the finished letters are matched against the application's debug code.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/progression/GameApplication.h"
#include "framework/events/EventListener.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"
#include "presentation/localization/Localization.h"
#include "presentation/sound/SoundSystem.h"
#include "tests/support/TestDirectories.h"
#include "ui/stack/UIManager.h"
#include "ui/views/CustomizeButton.h"
#include "ui/views/LanguagesView.h"
#include "ui/views/SettingView.h"
#include "ui/views/templates/ShellTemplates.h"

namespace {

class SettingViewTest : public testing::Test {
 protected:
  void SetUp() override {
    // The directories come first, so that what is created below already works with the test's own
    // data folder.
    dirs = std::make_unique<testsupport::TestDirectories>("settings");
    // The text table is static and would otherwise carry over from an earlier test in the process.
    Localization::contents.clear();
    RegisterShellViewTemplates();
    SoundSystem::RegisterTemplates();
    ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    app = engine::GameObject::Create("GameApplication")->AddComponent<Brivolt::GameApplication>();
    engine::GameObject* services = engine::GameObject::Create("Services");
    events = services->AddComponent<Brivolt::EventListener>();
    sound = services->AddComponent<SoundSystem>();
    sound->LoadPackagedClips();
    loc = services->AddComponent<Localization>();
    loc->LoadLanguage("EN", true);
    tw.Step();
    // The view arrives through the callback. If it does not come within 100 steps, or has another
    // type, the pointer stays null, which is why the tests begin by asserting it.
    ui->PushView(SettingView::PATH, UILayer::FOREGROUND, [this](UIView* v) { view = dynamic_cast<SettingView*>(v); });
    tw.StepUntil([this] { return view != nullptr; }, 100);
  }
  void TearDown() override { dirs.reset(); }
  // Keys one letter: '0' = sound switch (dot), '1' = music switch (dash), then the letter pause.
  void Key(const std::string& symbols, double pause = 0.6) {
    // Presses of one letter happen with no time between them; the step afterwards is what ends the
    // letter.
    for (char c : symbols) c == '0' ? view->OnSFXButtonPressed() : view->OnMusicButtonPressed();
    tw.StepSeconds(pause);
  }
  // This is the text on screen, which can differ from CurrentCheatWord(): after a full match it
  // reads "DONE!" while the word is already empty.
  std::string Cheat() { return view->cheatInfo->text; }

  std::unique_ptr<testsupport::TestDirectories> dirs;
  engine::TestWorld tw;
  UIManager* ui = nullptr;
  Brivolt::GameApplication* app = nullptr;
  Brivolt::EventListener* events = nullptr;
  SoundSystem* sound = nullptr;
  Localization* loc = nullptr;
  SettingView* view = nullptr;
};

TEST_F(SettingViewTest, MorseWordOfTheDebugCodeEnablesDebugModeEvenWithLongPauses) {
  ASSERT_NE(view, nullptr);
  app->SetDebugCode("sos");
  Key("000");  // s
  EXPECT_EQ(Cheat(), "s");
  tw.StepSeconds(7.0);  // a long pause between letters keeps the word
  Key("111");           // o
  EXPECT_EQ(Cheat(), "so");
  // "so" is just the beginning of the code, so nothing may unlock yet.
  EXPECT_FALSE(app->IsDebugMode());
  Key("000");
  EXPECT_TRUE(app->IsDebugMode());
  EXPECT_EQ(Cheat(), "DONE!");
  EXPECT_EQ(view->CurrentCheatWord(), "");
}

TEST_F(SettingViewTest, WrongLetterOrSixthSymbolClearsTheWord) {
  ASSERT_NE(view, nullptr);
  app->SetDebugCode("sos");
  Key("000");
  Key("01");  // 'a' does not continue "sos"
  EXPECT_EQ(view->CurrentCheatWord(), "");
  Key("000");  // a new word starts
  EXPECT_EQ(view->CurrentCheatWord(), "s");
  // One dot and five dashes with no step between them stay a single letter. The sixth symbol must
  // drop both the signal and the "s" collected before, at once and not after the pause.
  view->OnSFXButtonPressed();
  for (int i = 0; i < 5; ++i) view->OnMusicButtonPressed();  // six symbols in one letter
  EXPECT_EQ(view->CurrentCheatWord(), "");
  EXPECT_EQ(view->CurrentCheatSignal(), "");
  tw.StepSeconds(0.6);
  EXPECT_FALSE(app->IsDebugMode());
}

TEST_F(SettingViewTest, EmptyDebugCodeNeverUnlocks) {
  ASSERT_NE(view, nullptr);
  app->SetDebugCode("");
  // A lone dot is a complete letter, Morse "e", so the pause does bring a letter to be judged.
  Key("0");
  EXPECT_EQ(view->CurrentCheatWord(), "");
  EXPECT_FALSE(app->IsDebugMode());
}

TEST_F(SettingViewTest, SwitchesToggleEveryPressAndMusicTakesAmbienceAlong) {
  ASSERT_NE(view, nullptr);
  // Each round compares with the state just before the press, so the test does not depend on the
  // stored starting value; four rounds switch in both directions twice.
  for (int i = 0; i < 4; ++i) {
    bool before = sound->IsMusicEnable();
    view->OnMusicButtonPressed();
    EXPECT_NE(sound->IsMusicEnable(), before);
    EXPECT_EQ(sound->IsAmbEnable(), sound->IsMusicEnable());
    EXPECT_EQ(view->musicButton->sprite,
              view->sprites[sound->IsMusicEnable() ? SettingView::ACTIVE : SettingView::DEACTIVE]);
  }
  bool sfx = sound->IsSFXEnable();
  view->OnSFXButtonPressed();
  EXPECT_NE(sound->IsSFXEnable(), sfx);
}

TEST_F(SettingViewTest, LanguageListChangesLanguageAndClosesButTheCurrentOneDoesNothing) {
  ASSERT_NE(view, nullptr);
  int announced = 0;
  events->LanguageChangedEvents.Add([&] { ++announced; });
  view->OnLanguageButtonPressed();
  LanguagesView* list = nullptr;
  ASSERT_TRUE(
      tw.StepUntil([&] { return (list = ui->GetActiveView<LanguagesView>(UILayer::FOREGROUND)) != nullptr; }, 100));
  ASSERT_EQ(list->Content->childCount(), 9);
  // Finds a language's button by its object name, which is the language code, and gives null when
  // there is none.
  auto button = [&](const std::string& name) {
    for (int i = 0; i < list->Content->childCount(); ++i) {
      auto* b = list->Content->GetChild(i)->gameObject->GetComponent<CustomizeButton>();
      if (b && b->gameObject->name == name) return b;
    }
    return static_cast<CustomizeButton*>(nullptr);
  };
  ASSERT_NE(button("EN"), nullptr);
  EXPECT_TRUE(button("EN")->Enabled());
  // English is already loaded, so the press must announce nothing and leave the list open, even
  // after 30 steps.
  button("EN")->OnButtonPressed();
  tw.Step(30);
  EXPECT_EQ(announced, 0);
  EXPECT_NE(ui->GetActiveView<LanguagesView>(UILayer::FOREGROUND), nullptr);

  // A different language closes the list, is announced exactly once and replaces the texts
  // themselves, not just the language code.
  button("FR")->OnButtonPressed();
  ASSERT_TRUE(tw.StepUntil([&] { return ui->GetActiveView<LanguagesView>(UILayer::FOREGROUND) == nullptr; }, 200));
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(loc->CurrentLanguage(), "FR");
  EXPECT_EQ(Localization::GetTextWithID("UI_SETTINGS"), "Réglages");
}

}  // namespace
