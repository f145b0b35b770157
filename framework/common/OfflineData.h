#pragma once
// Typed front of the engine's preference store, with booleans stored as the integers 1 and 0.
// An empty key never touches the store: getters return the default, setters log and store nothing.
// Nothing is flushed here; the engine writes the store at pause and quit.
//
// Every key the game keeps there:
//   "BUILD_NUMBER" string  buildNumber of the build that last completed start-up
//   "CFGID"        string  identifier of the last configuration received (default "localConfig")
//   "ConfigURL"    string  address of the configuration last loaded online
//   "BVUID"        string  player identifier issued by the service
//   "LANGUAGE"     string  chosen language code
//   "AUDIO_SETTING" string audio settings record as JSON
//   "SAVE_GAME_DATA" string soft-currency record as JSON
//   "FBUID"        string  social-network user id of the last login, "" after logout
//   "promo_save_v2" string cached cross-promotion data as JSON
#include <cstdint>
#include <string>
#include <string_view>

namespace Brivolt {

class OfflineData {
 public:
  static bool ContainsKey(std::string_view key);
  static void ClearKey(std::string_view key);

  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  // True exactly when the stored integer is 1 (a stored 2 reads false).
  static bool GetBool(std::string_view key, bool defaultValue = false);

  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void SetBool(std::string_view key, bool value);
};

}  // namespace Brivolt
