#pragma once
// Chooses the display language, loads its texts into one process-wide table and, for Japanese,
// Chinese and Korean, loads the language's font from its packaged container. Every visible text
// is looked up with GetTextWithID.
//
// A language change replaces the whole table once the new file has been read; lookups in
// between return the old texts. LoadLanguage does not announce the change: the caller that
// changes the language dispatches the language-changed notification from its completion action.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/common/Singleton.h"
#include "presentation/localization/FontBundle.h"
#include "presentation/localization/LanguageInfo.h"

class Localization : public Brivolt::Utilities::SingletonMonoBehavior<Localization> {
 public:
  LanguageData languageData;
  static inline std::map<std::string, std::string> contents;
  std::string curLanguage;
  LanguageInfo* curLanguageInfo = nullptr;
  std::shared_ptr<FontBundle> fontBundle;

  // The text for the key, or the key itself when the table has none.
  static std::string GetTextWithID(const std::string& key);

  // The stored "LANGUAGE", else the device language; loads it (forced).
  void Initialize();
  void LoadLanguage(const std::string& language, bool forceLoad = false, std::function<void()> done = nullptr);

  const std::string& CurrentLanguage() const { return curLanguage; }
  LanguageInfo* CurrentLanguageInfo() const { return curLanguageInfo; }

  // Languages whose font comes from a container.
  static bool UsesFontBundle(const std::string& code) { return code == "JP" || code == "ZH" || code == "KR"; }

 protected:
  void Awake() override;

 private:
  engine::Coroutine LoadingSequence(std::string language, std::function<void()> done);
};
