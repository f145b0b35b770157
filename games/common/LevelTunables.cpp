/*
 * Loads a level's JSON values and hands them out by key with a fallback. Load wraps Read and turns
 * a failure into a warning and an empty object, so the typed getters work either way. Rejected
 * members go to one list shared by all instances, which stays until ClearRejections.
 */
#include "games/common/LevelTunables.h"

#include <fstream>

#include "platform/engine/log/Log.h"
#include "platform/store/Paths.h"

namespace LooGames {

std::optional<nlohmann::json> LevelTunables::Read(const std::string& sceneName, std::string& error) {
  auto path = engine::store::AssetPath("levels/" + sceneName + ".json");
  if (!path) {
    error = "'" + sceneName + "' is not a valid level name";
    return std::nullopt;
  }
  std::ifstream in(*path);
  if (!in) {
    error = "no " + path->string();
    return std::nullopt;
  }
  // With exceptions switched off, a syntax error comes back as a discarded value, which the next
  // check catches along with valid JSON that is not an object.
  nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    error = path->string() + " is not a JSON object";
    return std::nullopt;
  }
  return parsed;
}

LevelTunables LevelTunables::Load(const std::string& sceneName) {
  std::string error;
  std::optional<nlohmann::json> values = Read(sceneName, error);
  if (!values) engine::Log::Warning("LevelTunables: " + error + "; using defaults");
  LevelTunables t(values ? std::move(*values) : nlohmann::json::object());
  // Reject needs the name for its file path; tunables constructed directly from JSON have it
  // empty.
  t.sceneName = sceneName;
  return t;
}

namespace {
std::vector<std::string>& RejectionList() {
  static std::vector<std::string> list;
  return list;
}
}  // namespace

void LevelTunables::Reject(const std::string& member, const std::string& why) const {
  std::string line = "content/levels/" + sceneName + ".json: " + member + ": " + why;
  engine::Log::Error("LevelTunables: " + line);
  // The cap bounds memory only; later rejections are still logged.
  if (RejectionList().size() < 1000) RejectionList().push_back(std::move(line));
}

const std::vector<std::string>& LevelTunables::Rejections() { return RejectionList(); }
void LevelTunables::ClearRejections() { RejectionList().clear(); }

// A missing key and a value of the wrong type both give the fallback without a log line; the other
// getters treat them the same way.
float LevelTunables::Float(const char* key, float fallback) const {
  auto it = values.find(key);
  return it != values.end() && it->is_number() ? it->get<float>() : fallback;
}

int LevelTunables::Int(const char* key, int fallback) const {
  auto it = values.find(key);
  // Goes through double, so a fraction is cut toward zero: 2.9 gives 2 and -2.9 gives -2.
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
  // Only a string that fails to parse is reported.
  engine::Log::Warning(std::string("LevelTunables: '") + key + "' is not a colour; using the default");
  return fallback;
}

}  // namespace LooGames
