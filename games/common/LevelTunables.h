// A level's designer values from content/levels/<scene name>.json. A missing or broken file is
// logged once and read as an empty object, so every value falls back to the level's default.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/math/Color.h"

namespace LooGames {

class LevelTunables {
 public:
  static LevelTunables Load(const std::string& sceneName);
  explicit LevelTunables(nlohmann::json values = nlohmann::json::object()) : values(std::move(values)) {}

  float Float(const char* key, float fallback) const;
  int Int(const char* key, int fallback) const;
  bool Bool(const char* key, bool fallback) const;
  std::string String(const char* key, const std::string& fallback) const;
  // "#RRGGBB" or "#RRGGBBAA".
  engine::Color Colour(const char* key, engine::Color fallback) const;
  const nlohmann::json& Raw() const { return values; }

 private:
  nlohmann::json values;
};

}  // namespace LooGames
