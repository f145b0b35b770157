/*
 * Switches the display language in two stages. LoadLanguage runs at once: it releases the old
 * container font, stores the preference and selects the LanguageInfo. LoadingSequence then waits
 * across frames for the font container, if the language uses one, and for the text file, before it
 * replaces the shared table that GetTextWithID reads. The completion action runs last, when fonts
 * and texts are both in place.
 */
#include "presentation/localization/Localization.h"

#include "framework/common/Logger.h"
#include "framework/common/OfflineData.h"
#include "platform/store/AsyncReader.h"
#include "presentation/localization/LanguageFile.h"

namespace {
constexpr const char* TAG = "[LOCALIZATION]";
constexpr const char* FILE_TAG = "[Localization]";
}  // namespace

void Localization::Awake() {
  SingletonMonoBehavior::Awake();
  if (!IsRegisteredInstance()) return;
  // A record that was filled in beforehand is kept.
  if (languageData.infos.empty()) languageData = LanguageData::LoadPackaged();
}

std::string Localization::GetTextWithID(const std::string& key) {
  auto it = contents.find(key);
  return it == contents.end() ? key : it->second;
}

void Localization::Initialize() {
  std::string language = Brivolt::OfflineData::ContainsKey("LANGUAGE") ? Brivolt::OfflineData::GetString("LANGUAGE")
                                                                       : DeviceLanguageCode();
  curLanguage = language;
  // curLanguage already equals the language here, so without the forced load LoadLanguage would
  // return early and load nothing.
  LoadLanguage(language, true, nullptr);
}

void Localization::LoadLanguage(const std::string& requested, bool forceLoad, std::function<void()> done) {
  std::string language = requested;
  if (language == curLanguage && !forceLoad) {
    if (done) done();
    return;
  }
  // This must come before curLanguageInfo is redirected below, as it still points to the language
  // being left. A forced reload of the same language passes here too and fetches its container
  // again.
  if (UsesFontBundle(curLanguage) && curLanguageInfo) {
    if (fontBundle) fontBundle->Unload();
    fontBundle.reset();
    curLanguageInfo->RegularFont.reset();
    curLanguageInfo->OutlineMaterial.reset();
    curLanguageInfo->RegularMaterial.reset();
  }
  Brivolt::OfflineData::SetString("LANGUAGE", language);
  LanguageInfo* info = nullptr;
  try {
    info = &languageData.GetLanguageInfo(language);
  } catch (const std::exception& e) {
    Brivolt::Logger::Important(std::string("Cant load language ") + e.what(), TAG);
    language = "EN";  // the stored preference keeps the requested code
    try {
      info = &languageData.GetLanguageInfo(language);
    } catch (const std::exception& e2) {
      Brivolt::Logger::Error(std::string("Cant load language ") + e2.what(), TAG);
    }
  }
  curLanguage = language;
  // Null when neither the requested language nor "EN" is in the record; the sequence then skips
  // the font but still reads the text file.
  curLanguageInfo = info;
  StartCoroutine(LoadingSequence(language, std::move(done)));
}

// Both parameters are taken by value so that the coroutine owns them after LoadLanguage has
// returned.
engine::Coroutine Localization::LoadingSequence(std::string language, std::function<void()> done) {
  if (UsesFontBundle(language) && curLanguageInfo) {
    std::shared_ptr<FontBundle> loaded;
    std::shared_ptr<FontBundle>* loadedPtr = &loaded;  // a plain pointer: the frame outlives the wait
    // Named first: GCC 12 mishandles temporaries with destructors built inside a co_await.
    std::function<void(std::shared_ptr<FontBundle>)> onLoaded = [loadedPtr](std::shared_ptr<FontBundle> b) {
      *loadedPtr = std::move(b);
    };
    std::string bundlePath = curLanguageInfo->bundlePath;
    engine::Coroutine load = FontBundle::LoadAsync(bundlePath, onLoaded);
    co_await load;
    if (loaded) {
      fontBundle = loaded;
      std::shared_ptr<FontAsset> font = loaded->LoadFont(curLanguageInfo->fontPath);
      if (font) {
        // Cleared first so that the list holds at most the English font, however often this asset
        // is set up.
        font->fallbackFontTable.clear();
        try {
          LanguageInfo& en = languageData.GetLanguageInfo("EN");
          if (en.RegularFont) font->fallbackFontTable.push_back(en.RegularFont->name);
        } catch (const std::exception&) {
        }
        curLanguageInfo->RegularFont = font;
        // The plain material is found by naming convention: fontPath "notosanscjkjp-regular" asks
        // for "notosanscjkjp-regular material".
        curLanguageInfo->RegularMaterial = loaded->LoadMaterial(curLanguageInfo->fontPath + " material");
      }
      curLanguageInfo->OutlineMaterial = loaded->LoadMaterial(curLanguageInfo->outlineMaterialPath);
    }
  }

  auto read = engine::store::ReadAssetAsync("Localizations/" + language + ".txt");
  const engine::store::AsyncRead* r = read.get();
  co_await engine::WaitUntil([r] { return r->IsDone(); });
  std::string text = r->Succeeded() ? r->Text() : std::string();
  // An empty file is treated like a missing one: the previous texts stay in use.
  if (text.empty()) {
    Brivolt::Logger::Warning("Cannot find language " + language, FILE_TAG);
  } else {
    std::map<std::string, std::string> table;
    std::vector<LanguageFileProblem> problems;
    ParseLanguageFile(text, table, problems);
    for (const auto& p : problems) Brivolt::Logger::Error(p.line + "-" + p.message, FILE_TAG);
    contents = std::move(table);
  }
  co_await engine::EndOfFrame{};
  // Runs after a failed read as well, so it signals the end of the attempt and not its success.
  if (done) done();
}
