/*
 * Holds the settings as one JSON object and answers typed lookups on it. Load merges the files
 * into a fresh object, lets the environment replace text members, then copies the result over the
 * shared instance that Current returns and passes the device knobs on. A getter that finds no
 * member, or one of another type, yields the caller's fallback or an empty list. The free
 * functions at the end read Current anew on each call, so a later Load or Set takes effect at
 * once.
 */
#include "services/common/Settings.h"

#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "framework/common/Logger.h"
#include "platform/sdk/device/DevicePlatform.h"
#include "platform/store/Files.h"
#include "platform/store/Paths.h"
#include "services/common/ServiceJson.h"

namespace Brivolt {
namespace {

constexpr std::string_view TAG = "[Brivolt]";

bool MergeFile(Settings& settings, const std::filesystem::path& path) {
  const auto text = engine::store::ReadFileText(path);
  if (!text) {
    Logger::Error("Settings: cannot read " + path.string(), TAG);
    return false;
  }
  return settings.MergeJsonText(*text, path.string());
}

}  // namespace

Settings::Settings() : members(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}
Settings::Settings(const Settings& other) : members(std::make_unique<nlohmann::json>(*other.members)) {}
Settings& Settings::operator=(const Settings& other) {
  *members = *other.members;
  return *this;
}
// Defined here because the header only forward-declares the JSON type, and deleting it through
// unique_ptr needs the full type.
Settings::~Settings() = default;

Settings& Settings::Current() {
  static Settings current;
  return current;
}

bool Settings::Load(const std::string& overrideFile) {
  // Collected in a local object, so members from an earlier Load or Set that the sources no longer
  // name are gone afterwards.
  Settings loaded;
  bool ok = true;
  for (const char* name : {"GameInfo.json", "settings.json"}) {
    const auto path = engine::store::AssetPath(name);
    // MergeFile stands before the old ok, so an earlier failure does not keep the next file from
    // being read.
    ok = path && MergeFile(loaded, *path) && ok;
  }
  if (!overrideFile.empty()) ok = MergeFile(loaded, overrideFile) && ok;
  loaded.ApplyEnvironment();
  Current() = loaded;
  Current().ApplyDeviceKnobs();
  return ok;
}

bool Settings::LoadForRun(const std::string& settingsFile, bool offline) {
  const bool ok = Load(settingsFile);
  SDK::DevicePlatform::SetNetworkReachable(!offline);
  return ok;
}

bool Settings::MergeJsonText(std::string_view text, std::string_view source) {
  const auto parsed = Json::Parse(text);
  if (!parsed || !parsed->is_object()) {
    Logger::Error("Settings: " + std::string(source) + " is not a JSON object; its members are ignored", TAG);
    return false;
  }
  // Members are replaced whole, not merged in depth: {"a":{"x":1}} followed by {"a":{"y":2}}
  // leaves only y in a.
  for (const auto& [key, value] : parsed->items()) (*members)[key] = value;
  return true;
}

std::string Settings::EnvironmentName(std::string_view member) {
  std::string name = "LOOLEVELS_";
  for (size_t i = 0; i < member.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(member[i]);
    const unsigned char before = i > 0 ? static_cast<unsigned char>(member[i - 1]) : 0;
    // An underscore goes in where a capital follows a lower-case letter or a digit: "adUnitId2X"
    // gives LOOLEVELS_AD_UNIT_ID2_X. A run of capitals stays together.
    if (std::isupper(c) && (std::islower(before) || std::isdigit(before))) name += '_';
    name += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
  }
  return name;
}

void Settings::ApplyEnvironment() {
  for (auto& [key, value] : members->items()) {
    // Only members already present as text can be overridden, so a file has to name a token, if
    // only as "", for its variable to count. A variable set to nothing still replaces the value.
    if (!value.is_string()) continue;
    if (const char* env = std::getenv(EnvironmentName(key).c_str())) value = env;
  }
}

void Settings::ApplyDeviceKnobs() const {
  SDK::DeviceKnobs knobs;
  knobs.advertisingId = GetString("advertisingId");
  knobs.limitAdTracking = GetBool("limitAdTracking");
  knobs.installedApps = GetStringList("installedApps");
  knobs.countryCode = GetString("countryCode");
  knobs.deviceModel = GetString("deviceModel");
  knobs.osVersion = GetString("osVersion");
  SDK::DevicePlatform::Configure(std::move(knobs));
}

bool Settings::Has(std::string_view key) const { return members->contains(key); }

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
  auto it = members->find(key);
  return it != members->end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

int64_t Settings::GetInt(std::string_view key, int64_t fallback) const {
  auto it = members->find(key);
  if (it == members->end()) return fallback;
  if (it->is_number_integer()) return it->get<int64_t>();
  // Fractions are cut toward zero: 2.9 reads as 2.
  if (it->is_number()) return static_cast<int64_t>(it->get<double>());
  return fallback;
}

double Settings::GetDouble(std::string_view key, double fallback) const {
  auto it = members->find(key);
  return it != members->end() && it->is_number() ? it->get<double>() : fallback;
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
  auto it = members->find(key);
  // Only a JSON boolean counts; the text "true" or the number 1 gives the fallback.
  return it != members->end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::vector<std::string> Settings::GetStringList(std::string_view key) const {
  std::vector<std::string> list;
  Json::Read(*members, std::string(key).c_str(), list);
  return list;
}

void Settings::Set(std::string_view key, std::string_view value) { (*members)[std::string(key)] = std::string(value); }
void Settings::Set(std::string_view key, double value) { (*members)[std::string(key)] = value; }
void Settings::Set(std::string_view key, bool value) { (*members)[std::string(key)] = value; }
void Settings::Set(std::string_view key, const std::vector<std::string>& value) {
  (*members)[std::string(key)] = value;
}

double RequestTimeout() {
  const double seconds = Settings::Current().GetDouble("requestTimeout", 5.0);
  return seconds > 0 ? seconds : 5.0;
}

namespace {
std::uint64_t ByteLimit(std::string_view key, std::int64_t fallback) {
  const std::int64_t bytes = Settings::Current().GetInt(key, fallback);
  // Zero or less means the fallback. The sign is checked before the cast, since -1 would turn into
  // the largest 64-bit value, in effect no limit.
  return static_cast<std::uint64_t>(bytes > 0 ? bytes : fallback);
}
}  // namespace

std::uint64_t ReplyMaxBytes() { return ByteLimit("replyMaxBytes", std::int64_t{1} << 20); }

std::uint64_t DocumentMaxBytes() { return ByteLimit("documentMaxBytes", std::int64_t{4} << 20); }

std::string BundleId() { return Settings::Current().GetString("bundleId"); }

}  // namespace Brivolt
