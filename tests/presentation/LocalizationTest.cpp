/*
 * Checks how language files are parsed, how a device locale becomes a language code, how a
 * language is loaded, and how label components follow a change. The fixture puts the event
 * listener and Localization on one object; its Load helper starts a load and steps the world until
 * the callback sets done. Loaded texts live in the static map Localization::contents, which
 * outlasts a single test, so the fixture empties it before and after each one.
 */
#include <cstdlib>
#include <fstream>

#include "PresentationFixture.h"
#include "framework/common/OfflineData.h"
#include "framework/events/EventListener.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/ui/Text.h"
#include "presentation/localization/LanguageFile.h"
#include "presentation/localization/Localization.h"
#include "presentation/localization/LocalizationCompanions.h"

namespace {

// One input covers the rules together: the backslash and n become a line break, text after a
// second bar is dropped, the first of two equal keys wins, and blank lines are skipped silently.
// Only a line without a bar counts as a problem.
TEST(LanguageFile, LineRules) {
  std::map<std::string, std::string> t;
  std::vector<LanguageFileProblem> problems;
  ParseLanguageFile("A|Hi\\nthere\nB|only this|not this\nA|second wins not\n\n   \nno bar here\nC|ends in cr\r\nD|", t,
                    problems);
  EXPECT_EQ(t["A"], "Hi\nthere");
  EXPECT_EQ(t["B"], "only this");
  EXPECT_EQ(t["C"], "ends in cr\r");  // nothing is trimmed
  EXPECT_EQ(t["D"], "");
  // The lookups above would add a missing key themselves, so this count shows that nothing beyond
  // these four was parsed.
  EXPECT_EQ(t.size(), 4u);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].line, "no bar here");
}

// Only the language part decides, so zh_TW and zh_CN both give ZH. Languages without a file, the
// "C" locale and an empty string give EN.
TEST(LanguageFile, DeviceLanguageMapping) {
  const std::pair<const char*, const char*> cases[] = {{"es_ES.UTF-8", "SP"}, {"de_DE.UTF-8", "EN"}, {"zh_TW", "ZH"},
                                                       {"zh_CN.UTF-8", "ZH"}, {"ja_JP", "JP"},       {"ko", "KR"},
                                                       {"pt_BR", "PT"},       {"ru_RU", "RU"},       {"vi_VN", "VI"},
                                                       {"fr_CA", "FR"},       {"C", "EN"},           {"", "EN"}};
  for (auto [locale, code] : cases) EXPECT_EQ(LanguageCodeForLocale(locale), code) << locale;
}

// Every language file holds every key of the English one.
TEST(LanguageFile, EveryLanguageHasEveryEnglishKey) {
  auto read = [](const std::string& code) {
    std::ifstream f(std::string(LOOLEVELS_CONTENT_DIR) + "/Localizations/" + code + ".txt");
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::map<std::string, std::string> t;
    std::vector<LanguageFileProblem> problems;
    ParseLanguageFile(text, t, problems);
    EXPECT_TRUE(problems.empty()) << code << ": " << (problems.empty() ? "" : problems[0].line);
    return t;
  };
  auto en = read("EN");
  // There are 68 ending phrases, and the other interface texts must come on top of them. The test
  // stops here when the English file cannot be read, as the comparisons below would then pass with
  // nothing to compare.
  ASSERT_GT(en.size(), 68u);
  for (int n = 1; n <= 68; ++n) EXPECT_TRUE(en.count("ENDING_PHRASE_" + std::to_string(n))) << n;
  for (const char* code : {"FR", "SP", "PT", "RU", "VI", "JP", "ZH", "KR"}) {
    auto other = read(code);
    // The comparison goes one way: a key that only the other language has is not reported. Gaps do
    // not stop the loop, so one run lists them all.
    for (const auto& [key, text] : en) {
      auto it = other.find(key);
      EXPECT_TRUE(it != other.end()) << "language " << code << " lacks key " << key;
      if (it != other.end()) {
        EXPECT_FALSE(it->second.empty()) << "language " << code << " has an empty " << key;
      }
    }
  }
}

class LocalizationTest : public presentation_test::WorldTest {
 protected:
  // The base class comes first because creating an object needs its world.
  void SetUp() override {
    WorldTest::SetUp();
    Localization::contents.clear();
    engine::GameObject* go = engine::GameObject::Create("Localization");
    events = go->AddComponent<Brivolt::EventListener>();
    loc = go->AddComponent<Localization>();
  }
  void TearDown() override {
    // Environment variables belong to the whole process, so a value left behind would choose the
    // language in later tests.
    unsetenv("LANGUAGE");
    Localization::contents.clear();
    WorldTest::TearDown();
  }
  // The loading sequence waits for the file reads and the end of a frame.
  void Settle() {
    // The ASSERT returns only from this helper. After a timeout the calling test is marked as
    // failed but goes on.
    ASSERT_TRUE(tw->StepUntil([this] { return done; }, 600));
  }
  void Load(const std::string& code, bool force = false) {
    // Reset before the call, because LoadLanguage may run the callback before it returns when the
    // language is already current.
    done = false;
    loc->LoadLanguage(code, force, [this] { done = true; });
    Settle();
  }

  Brivolt::EventListener* events = nullptr;
  Localization* loc = nullptr;
  bool done = false;
};

TEST_F(LocalizationTest, StartsInTheDeviceLanguageThenTheStoredOne) {
  setenv("LANGUAGE", "es_ES", 1);
  loc->Initialize();
  tw->Step(5);
  EXPECT_EQ(loc->CurrentLanguage(), "SP");
  EXPECT_EQ(Brivolt::OfflineData::GetString("LANGUAGE"), "SP");
  EXPECT_EQ(Localization::GetTextWithID("UI_NEXT"), "Siguiente");
  EXPECT_EQ(Localization::GetTextWithID("NO_SUCH_KEY"), "NO_SUCH_KEY");

  Brivolt::OfflineData::SetString("LANGUAGE", "FR");
  // de_DE would give EN, so FR below can only come from the stored setting.
  setenv("LANGUAGE", "de_DE", 1);
  loc->Initialize();
  tw->Step(5);
  EXPECT_EQ(loc->CurrentLanguage(), "FR");
  EXPECT_EQ(Localization::GetTextWithID("UI_NEXT"), "Suivant");
}

TEST_F(LocalizationTest, SameLanguageCallsBackAtOnceAndUnknownFallsBackToEnglish) {
  // Forced, so that English is really loaded and the unforced request below finds it already
  // current.
  Load("EN", true);
  bool called = false;
  loc->LoadLanguage("EN", false, [&] { called = true; });
  EXPECT_TRUE(called);  // no frame needed

  Load("DE");
  EXPECT_EQ(loc->CurrentLanguage(), "EN");
  EXPECT_EQ(Brivolt::OfflineData::GetString("LANGUAGE"), "DE");  // the request is kept
  EXPECT_TRUE(log.Contains("Cant load language Language DE has not supported yet"));
}

TEST_F(LocalizationTest, CompletionComesAtTheEndOfAFrame) {
  Load("EN", true);
  done = false;
  loc->LoadLanguage("RU", false, [this] { done = true; });
  EXPECT_FALSE(done);
  Settle();
  EXPECT_EQ(Localization::GetTextWithID("UI_NEXT"), "Далее");
}

TEST_F(LocalizationTest, MissingFileKeepsThePreviousTexts) {
  Load("EN", true);
  // The new entry makes XX a listed language, so it does not fall back to English as DE does. It
  // has no text file, so the language changes while the old texts stay.
  loc->languageData.infos.push_back(LanguageInfo{});
  loc->languageData.infos.back().Name = "XX";
  Load("XX");
  EXPECT_EQ(loc->CurrentLanguage(), "XX");
  EXPECT_EQ(Localization::GetTextWithID("UI_NEXT"), "Next");
  EXPECT_TRUE(log.Contains("Cannot find language XX"));
}

TEST_F(LocalizationTest, CjkLanguagesTakeTheirFontFromTheContainer) {
  Load("JP", true);
  // The pointer is kept across the next load to see that the Japanese entry gives up its font.
  LanguageInfo* jp = loc->CurrentLanguageInfo();
  ASSERT_TRUE(jp && jp->RegularFont);
  EXPECT_EQ(jp->RegularFont->name, "notosanscjkjp-regular");
  EXPECT_EQ(jp->RegularFont->fallbackFontTable, std::vector<std::string>{"NotoSans"});
  ASSERT_TRUE(jp->OutlineMaterial);
  EXPECT_EQ(jp->OutlineMaterial->outlineWidth, 3);
  EXPECT_EQ(Localization::GetTextWithID("UI_NEXT"), "次へ");
  Load("KR");
  EXPECT_FALSE(jp->RegularFont);  // released with the language
  EXPECT_EQ(loc->CurrentLanguageInfo()->RegularFont->name, "notosanscjkkr-regular");
}

TEST_F(LocalizationTest, CompanionsFollowTheLanguageChangedNotification) {
  Load("EN", true);
  tw->world().BeginBuild();  // as a template builds it: fields set before OnEnable
  engine::GameObject* label = engine::GameObject::Create("Label");
  engine::Text* text = label->AddComponent<engine::Text>();
  auto* key = label->AddComponent<AutoLoadLocalizationUGUI>();
  key->String_ID = "UI_SETTINGS";
  auto* font = label->AddComponent<AutoLoadFontUGUI>();
  font->isOvewriteFont = true;
  font->fontSize = FONT_SIZE::SUPER_LARGE;
  tw->world().EndBuild();
  EXPECT_EQ(text->text, "Settings");
  EXPECT_TRUE(log.Contains("Missing update text for object: Label"));
  // The same SUPER_LARGE setting gives 105 in English and 95 in Japanese, so the size has to be
  // applied again with each language.
  EXPECT_EQ(text->fontSize, 105);

  Load("JP");
  events->DispatchLanguageChanged();
  EXPECT_EQ(text->text, "設定");
  EXPECT_EQ(text->font, "notosanscjkjp-regular");
  EXPECT_EQ(text->fontSize, 95);

  // A blank text leaves the label as it was.
  key->String_ID = "BLANK";
  // Two spaces count as blank, so the key is found and the label still keeps its former text.
  Localization::contents["BLANK"] = "  ";
  events->DispatchLanguageChanged();
  EXPECT_EQ(text->text, "設定");

  engine::Object::Destroy(label);
  tw->Step();
  events->DispatchLanguageChanged();  // the destroyed companions have unsubscribed
}

TEST(LocalizationFormat, CalculatorQuestionFillsBothPlaceholders) {
  // A whole number is written without decimals, so 1.0f becomes "1".
  EXPECT_EQ(FormatText("{0} + {1} = ?", {FormatNumber(1.0f), FormatNumber(2.5f)}), "1 + 2.5 = ?");
  // A placeholder stays as it is when its index has no argument or when it holds no number.
  EXPECT_EQ(FormatText("{2} {x}", {"a"}), "{2} {x}");
}

}  // namespace
