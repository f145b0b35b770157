// A level's designer values from content/levels/<scene name>.json. A missing or broken file is
// logged once and read as an empty object, so every value falls back to the level's default
// (the level table test fails on such a file in the packaged content).
//
// Content that would crash or soft-lock a level (an empty list, a zero divisor, an index out of
// range) is rejected by the level builder with Reject: one error line naming the file and the
// member, and the level goes on with that member's fallback.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math/Color.h"

namespace LooGames {

class LevelTunables {
 public:
  static LevelTunables Load(const std::string& sceneName);
  // The file's object, or nothing with the reason in `error` (missing, unreadable, not an object).
  static std::optional<nlohmann::json> Read(const std::string& sceneName, std::string& error);
  explicit LevelTunables(nlohmann::json values = nlohmann::json::object()) : values(std::move(values)) {}

  float Float(const char* key, float fallback) const;
  int Int(const char* key, int fallback) const;
  bool Bool(const char* key, bool fallback) const;
  std::string String(const char* key, const std::string& fallback) const;
  // "#RRGGBB" or "#RRGGBBAA".
  engine::Color Colour(const char* key, engine::Color fallback) const;
  const nlohmann::json& Raw() const { return values; }

  // Logs "content/levels/<scene>.json: <member>: <why>" as an error and keeps it in Rejections().
  void Reject(const std::string& member, const std::string& why) const;
  static const std::vector<std::string>& Rejections();
  static void ClearRejections();

 private:
  nlohmann::json values;
  std::string sceneName;
};

}  // namespace LooGames
