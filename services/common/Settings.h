#pragma once
// Build settings: content/GameInfo.json (the GameInfo fields) and content/settings.json (package
// id, proxy host, CA file, request time-out, reply size limits, community link, ad-unit ids,
// native-ad placement, attribution and monitoring keys, the device stand-ins' knobs), merged into one flat set of
// members. Later sources override earlier ones member by member:
//   1. content/GameInfo.json, 2. content/settings.json, 3. the --settings FILE,
//   4. for every text member, the environment variable LOOLEVELS_<MEMBER> (see EnvironmentName),
//      so tokens and keys need never sit in a file.
// Values are never written to the log (tokens and keys live here). Main thread only.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Brivolt {

class Settings {
 public:
  Settings();
  Settings(const Settings& other);
  Settings& operator=(const Settings& other);
  ~Settings();

  // Loads the packaged files from the asset directory, the override file (when not empty) and
  // the environment, makes the result Current() and hands the device knobs to the stand-ins.
  // False (logged) when a file is missing or not a JSON object; what did load is still used.
  static bool Load(const std::string& overrideFile = {});
  // Load, then the --offline switch: the network is reported as not reachable.
  static bool LoadForRun(const std::string& settingsFile, bool offline);

  static Settings& Current();

  // Merges the members of a JSON object text; false (logged) when it is not one.
  bool MergeJsonText(std::string_view text, std::string_view source);
  void ApplyEnvironment();
  // Fills the device stand-ins' knobs from the members named in DevicePlatform.h.
  void ApplyDeviceKnobs() const;

  bool Has(std::string_view key) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  int64_t GetInt(std::string_view key, int64_t fallback = 0) const;
  double GetDouble(std::string_view key, double fallback = 0.0) const;
  bool GetBool(std::string_view key, bool fallback = false) const;
  std::vector<std::string> GetStringList(std::string_view key) const;

  void Set(std::string_view key, std::string_view value);
  void Set(std::string_view key, const char* value) { Set(key, std::string_view(value)); }
  void Set(std::string_view key, double value);
  void Set(std::string_view key, bool value);
  void Set(std::string_view key, const std::vector<std::string>& value);

  // "brivoltToken" -> "LOOLEVELS_BRIVOLT_TOKEN", "apiURL" -> "LOOLEVELS_API_URL".
  static std::string EnvironmentName(std::string_view member);

 private:
  std::unique_ptr<nlohmann::json> members;
};

// Seconds every publisher-service request may take ("requestTimeout", 5 unless set).
double RequestTimeout();
// Largest reply body a publisher-service request keeps, counted after decompression
// ("replyMaxBytes", 1 MiB unless set); a longer one fails as a network error.
std::uint64_t ReplyMaxBytes();
// The same for a configuration document and its proxy copy ("documentMaxBytes", 4 MiB unless set).
std::uint64_t DocumentMaxBytes();
// The application's package id ("bundleId").
std::string BundleId();

}  // namespace Brivolt
