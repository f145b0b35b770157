#pragma once
// The build-time settings record handed to every publisher-service call. Filled from the
// settings (content/GameInfo.json and its overrides); `apiURL` stays Base64 as stored and is
// decoded at every use.
#include <cstdint>
#include <string>

namespace Brivolt {

class Settings;

struct GameInfo {
  std::string apiURL;
  std::string remoteConfigAPI;
  std::string trackingConnectAPI;
  std::string trackingEventAPI;
  std::string playerAuthAPI;
  std::string AppLovinKey;
  std::string brivoltToken;
  std::string brivoltToken_android;
  std::string iOSAppID;
  std::string FBAppID;
  std::string buildNumber;
  std::string buildVersion;

  static GameInfo FromSettings(const Settings& settings);
  // From Settings::Current().
  static GameInfo Current();

  // The decoded base URL (ends with "/"); "" (logged) when it is not Base64.
  std::string ApiUrl() const;
  // The token of the player-id, locator, messages, cloud-save and push requests.
  const std::string& GetBVToken() const { return brivoltToken_android; }
  // buildNumber as a 32-bit decimal; 0 when it is not one.
  int32_t BuildNumberValue() const;
};

}  // namespace Brivolt
