/*
 * Turns the packaged JSON record of languages into LanguageInfo entries and looks them up by code
 * and size step. LoadPackaged reads the file and hands its text to FromJson, and both answer a
 * failure with an empty list. GetLanguageInfo, in contrast, throws for a code it does not find, so
 * its callers need a handler.
 */
#include "presentation/localization/LanguageInfo.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/common/Logger.h"
#include "platform/store/Files.h"
#include "platform/store/Paths.h"

// MEDIUM has no case of its own: it shares the default with values outside the enum, so both give
// MediumFontSize, 50 unless the record sets another.
int LanguageInfo::GetSize(FONT_SIZE size) const {
  switch (size) {
    case FONT_SIZE::SUPER_LARGE:
      return SuperLargeFontSize;
    case FONT_SIZE::VERY_LARGE:
      return VeryLargeFontSize;
    case FONT_SIZE::LARGE:
      return LargeFontSize;
    case FONT_SIZE::MEDIUM_LARGE:
      return LargeMediumFontSize;
    case FONT_SIZE::MEDIUM_SMALL:
      return MediumSmallFontSize;
    case FONT_SIZE::SMALL:
      return SmallFontSize;
    case FONT_SIZE::VERY_SMALL:
      return VerySmallFontSize;
    default:
      return MediumFontSize;
  }
}

// The match is exact, case included. The reference points into infos, and Localization keeps its
// address, so infos must not be resized or reassigned while a language is in use.
LanguageInfo& LanguageData::GetLanguageInfo(std::string_view code) {
  for (LanguageInfo& info : infos)
    if (info.Name == code) return info;
  throw std::runtime_error("Language " + std::string(code) + " has not supported yet");
}

LanguageData LanguageData::FromJson(std::string_view text) {
  LanguageData data;
  try {
    nlohmann::json j = nlohmann::json::parse(text);
    for (const auto& e : j.at("infos")) {
      LanguageInfo info;
      // An absent key keeps the member's default. A key of the wrong type, null included, throws
      // and ends in the catch below.
      auto str = [&e](const char* key, std::string& out) {
        if (e.contains(key)) out = e.at(key).get<std::string>();
      };
      auto num = [&e](const char* key, int& out) {
        if (e.contains(key)) out = e.at(key).get<int>();
      };
      str("Name", info.Name);
      str("bundlePath", info.bundlePath);
      str("fontPath", info.fontPath);
      str("outlineMaterialPath", info.outlineMaterialPath);
      str("languageSprite", info.languageSprite);
      num("SuperLargeFontSize", info.SuperLargeFontSize);
      num("VeryLargeFontSize", info.VeryLargeFontSize);
      num("LargeFontSize", info.LargeFontSize);
      num("LargeMediumFontSize", info.LargeMediumFontSize);
      num("MediumFontSize", info.MediumFontSize);
      num("MediumSmallFontSize", info.MediumSmallFontSize);
      num("SmallFontSize", info.SmallFontSize);
      num("VerySmallFontSize", info.VerySmallFontSize);
      // Languages drawn with a font of their own name it here; the others get theirs from the
      // container named by bundlePath when they are loaded.
      if (e.contains("RegularFont")) {
        // Both materials take their names from the font: a font "X" gives "X" with no outline and
        // "X outline" with width 3 unless the entry has its own outlineWidth.
        info.RegularFont = std::make_shared<FontAsset>(FontAsset{e.at("RegularFont").get<std::string>(), {}});
        info.RegularMaterial = std::make_shared<TextMaterial>(TextMaterial{info.RegularFont->name, 0, {}});
        int outline = e.value("outlineWidth", 3);
        info.OutlineMaterial = std::make_shared<TextMaterial>(
            TextMaterial{info.RegularFont->name + " outline", outline, engine::Color::FromHex(0x2B2D42)});
      }
      data.infos.push_back(std::move(info));
    }
  } catch (const std::exception& e) {
    Brivolt::Logger::Error(e.what(), "[Exception Catched]");
    // One bad entry discards the entries already read as well, so callers get the full list or an
    // empty one.
    data.infos.clear();
  }
  return data;
}

LanguageData LanguageData::LoadPackaged() {
  auto path = engine::store::AssetPath("Localizations/LanguageData.json");
  // A path that cannot be resolved and a file that cannot be read both end as nullopt, so one
  // check covers them.
  std::optional<std::string> text = path ? engine::store::ReadFileText(*path) : std::nullopt;
  if (!text) {
    Brivolt::Logger::Error("Cannot read Localizations/LanguageData.json", "[LOCALIZATION]");
    return {};
  }
  return FromJson(*text);
}
