/*
 * Builds a font bundle from a JSON description and finds its fonts and materials by name, ignoring
 * case. LoadAsync reads the asset, then FromJson registers the fonts with FontLibrary and fills
 * the bundle's maps. Names are lower-cased both when stored and when looked up, so the two must
 * keep using the same function.
 */
#include "presentation/localization/FontBundle.h"

#include <nlohmann/json.hpp>

#include "framework/common/Logger.h"
#include "platform/render/text/Font.h"
#include "platform/store/AsyncReader.h"

namespace {

std::string Lower(std::string_view s) {
  std::string r(s);
  // tolower is undefined for most negative values, which a plain char can hold, hence the unsigned
  // cast.
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

}  // namespace

std::shared_ptr<FontBundle> FontBundle::FromJson(std::string_view text, const std::string& bundlePath) {
  try {
    nlohmann::json j = nlohmann::json::parse(text);
    auto bundle = std::make_shared<FontBundle>();
    // A missing "fonts" or "file" throws and ends in the null return below; fonts registered
    // before that stay registered.
    for (auto& [name, f] : j.at("fonts").items()) {
      std::string key = Lower(name);
      engine::FontLibrary::Instance().Register(key, {f.at("file").get<std::string>(), f.value("face", 0)});
      bundle->fonts_[key] = std::make_shared<FontAsset>(FontAsset{key, {}});
    }
    if (j.contains("materials")) {
      for (auto& [name, m] : j.at("materials").items()) {
        auto mat = std::make_shared<TextMaterial>();
        mat->name = Lower(name);
        mat->outlineWidth = m.value("outlineWidth", 0);
        engine::Color c;
        if (m.contains("outlineColor") && engine::Color::TryParseHtml(m.at("outlineColor").get<std::string>(), c))
          mat->outlineColor = c;
        bundle->materials_[mat->name] = mat;
      }
    }
    return bundle;
  } catch (const std::exception& e) {
    Brivolt::Logger::Error(std::string(e.what()) + " in " + bundlePath, "[Exception Catched]");
    return nullptr;
  }
}

engine::Coroutine FontBundle::LoadAsync(std::string bundlePath, std::function<void(std::shared_ptr<FontBundle>)> done) {
  auto read = engine::store::ReadAssetAsync(bundlePath);
  // The coroutine frame owns `read` across the suspension, so this raw pointer stays valid for the
  // waiting lambda.
  const engine::store::AsyncRead* r = read.get();
  co_await engine::WaitUntil([r] { return r->IsDone(); });
  std::shared_ptr<FontBundle> bundle;
  if (r->Succeeded()) {
    bundle = FromJson(r->Text(), bundlePath);
  } else {
    Brivolt::Logger::Error("Cannot load font container " + bundlePath, "[LOCALIZATION]");
  }
  // Called after a failure too, with a null bundle.
  if (done) done(bundle);
}

std::shared_ptr<FontAsset> FontBundle::LoadFont(std::string_view name) const {
  auto it = fonts_.find(Lower(name));
  return it == fonts_.end() ? nullptr : it->second;
}

std::shared_ptr<TextMaterial> FontBundle::LoadMaterial(std::string_view name) const {
  auto it = materials_.find(Lower(name));
  return it == materials_.end() ? nullptr : it->second;
}
