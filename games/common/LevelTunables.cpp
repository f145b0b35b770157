#include "games/common/LevelTunables.h"

#include <fstream>

#include "platform/engine/log/Log.h"
#include "platform/store/Paths.h"

namespace LooGames {

LevelTunables LevelTunables::Load(const std::string& sceneName) {
  auto path = engine::store::AssetPath("levels/" + sceneName + ".json");
  if (!path) {
    engine::Log::Warning("LevelTunables: '" + sceneName + "' is not a valid level name; using defaults");
    return LevelTunables();
  }
  std::ifstream in(*path);
  if (!in) {
    engine::Log::Warning("LevelTunables: no " + path->string() + "; using defaults");
    return LevelTunables();
  }
  nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    engine::Log::Warning("LevelTunables: " + path->string() + " is not a JSON object; using defaults");
    return LevelTunables();
  }
  return LevelTunables(std::move(parsed));
}

float LevelTunables::Float(const char* key, float fallback) const {
  auto it = values.find(key);
  return it != values.end() && it->is_number() ? it->get<float>() : fallback;
}

int LevelTunables::Int(const char* key, int fallback) const {
  auto it = values.find(key);
  return it != values.end() && it->is_number() ? static_cast<int>(it->get<double>()) : fallback;
}

bool LevelTunables::Bool(const char* key, bool fallback) const {
  auto it = values.find(key);
  return it != values.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::string LevelTunables::String(const char* key, const std::string& fallback) const {
  auto it = values.find(key);
  return it != values.end() && it->is_string() ? it->get<std::string>() : fallback;
}

engine::Color LevelTunables::Colour(const char* key, engine::Color fallback) const {
  auto it = values.find(key);
  if (it == values.end() || !it->is_string()) return fallback;
  engine::Color c;
  if (engine::Color::TryParseHtml(it->get<std::string>(), c)) return c;
  engine::Log::Warning(std::string("LevelTunables: '") + key + "' is not a colour; using the default");
  return fallback;
}

}  // namespace LooGames
