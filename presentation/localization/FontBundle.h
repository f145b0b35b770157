#pragma once
// A packaged font container: a small JSON file naming installed font files (with the face
// index inside a collection) and the text materials drawn with them. Names inside are matched
// lower-cased. Loading registers the fonts with the engine's font library; the font files
// themselves stay where the system installed them.
//
//   {"fonts": {"notosanscjkjp-regular": {"file": "/usr/share/.../NotoSansCJK-Regular.ttc", "face": 0}},
//    "materials": {"notosanscjkjp-regular material": {"outlineWidth": 0},
//                  "notosanscjkjp-outline": {"outlineWidth": 3, "outlineColor": "#2B2D42"}}}
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/sequence/Coroutine.h"
#include "presentation/localization/LanguageInfo.h"

class FontBundle {
 public:
  // Reads the container at the packaged path (waiting across frames), then calls done with the
  // bundle, or with null when it is missing or malformed (logged).
  static engine::Coroutine LoadAsync(std::string bundlePath, std::function<void(std::shared_ptr<FontBundle>)> done);
  static std::shared_ptr<FontBundle> FromJson(std::string_view text, const std::string& bundlePath);

  std::shared_ptr<FontAsset> LoadFont(std::string_view name) const;
  std::shared_ptr<TextMaterial> LoadMaterial(std::string_view name) const;
  // Forgets the container; objects already handed out stay valid.
  void Unload() {
    fonts_.clear();
    materials_.clear();
  }

 private:
  std::map<std::string, std::shared_ptr<FontAsset>> fonts_;
  std::map<std::string, std::shared_ptr<TextMaterial>> materials_;
};
