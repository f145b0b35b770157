/*
 * Copies the publisher settings into a plain record and converts the two values that are not
 * usable as stored, the address and the build number, on request.
 */
#include "services/common/GameInfo.h"

#include <charconv>

#include "framework/common/Utils.h"
#include "services/common/Settings.h"

namespace Brivolt {

GameInfo GameInfo::FromSettings(const Settings& s) {
  GameInfo info;
  info.apiURL = s.GetString("apiURL");
  info.remoteConfigAPI = s.GetString("remoteConfigAPI");
  info.trackingConnectAPI = s.GetString("trackingConnectAPI");
  info.trackingEventAPI = s.GetString("trackingEventAPI");
  info.playerAuthAPI = s.GetString("playerAuthAPI");
  info.AppLovinKey = s.GetString("AppLovinKey");
  info.brivoltToken = s.GetString("brivoltToken");
  info.brivoltToken_android = s.GetString("brivoltToken_android");
  info.iOSAppID = s.GetString("iOSAppID");
  info.FBAppID = s.GetString("FBAppID");
  info.buildNumber = s.GetString("buildNumber");
  info.buildVersion = s.GetString("buildVersion");
  return info;
}

GameInfo GameInfo::Current() { return FromSettings(Settings::Current()); }

// Callers append paths such as "player/data/fetch" directly, so the decoded text has to bring its
// own trailing slash.
std::string GameInfo::ApiUrl() const { return Utils::DecodeBase64(apiURL); }

int32_t GameInfo::BuildNumberValue() const {
  int32_t value = 0;
  const char* end = buildNumber.data() + buildNumber.size();
  auto [ptr, ec] = std::from_chars(buildNumber.data(), end, value);
  // Requiring ptr to reach the end rejects partial numbers: "12" gives 12, while "12a", "" and the
  // too large "3000000000" give 0.
  return ec == std::errc() && ptr == end ? value : 0;
}

}  // namespace Brivolt
