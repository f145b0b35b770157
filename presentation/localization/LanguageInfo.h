#pragma once
// The supported languages and what each one needs on screen: its font, its two text materials,
// its font sizes and its flag.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Color.h"

enum class FONT_SIZE : int {
  SUPER_LARGE = 0,
  VERY_LARGE = 1,
  LARGE = 2,
  MEDIUM_LARGE = 3,
  MEDIUM = 4,
  MEDIUM_SMALL = 5,
  SMALL = 6,
  VERY_SMALL = 7,
};

// A font of the engine's font library, by registered name, with the fonts tried for glyphs it
// lacks.
struct FontAsset {
  std::string name;
  std::vector<std::string> fallbackFontTable;
};

// How a text element draws with a font: plain, or with an outline.
struct TextMaterial {
  std::string name;
  int outlineWidth = 0;
  engine::Color outlineColor = engine::Color::FromHex(0x2B2D42);
};

struct LanguageInfo {
  std::string Name;
  std::string bundlePath;
  std::string fontPath;
  std::string outlineMaterialPath;
  std::shared_ptr<FontAsset> RegularFont;
  std::shared_ptr<TextMaterial> RegularMaterial;
  std::shared_ptr<TextMaterial> OutlineMaterial;
  int SuperLargeFontSize = 105;
  int VeryLargeFontSize = 85;
  int LargeFontSize = 70;
  int LargeMediumFontSize = 60;
  int MediumFontSize = 50;
  int MediumSmallFontSize = 45;
  int SmallFontSize = 40;
  int VerySmallFontSize = 35;
  std::string languageSprite;  // the flag, as its emoji (regional indicator pair)

  int GetSize(FONT_SIZE size) const;
};

class LanguageData {
 public:
  std::vector<LanguageInfo> infos;

  // Throws std::runtime_error "Language {code} has not supported yet" for an unknown code.
  LanguageInfo& GetLanguageInfo(std::string_view code);

  // The packaged record (Localizations/LanguageData.json); empty when it cannot be read (logged).
  static LanguageData LoadPackaged();
  static LanguageData FromJson(std::string_view text);
};
