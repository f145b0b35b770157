/*
 * Connects the attribution library with the key from the settings whenever Init finds the network
 * reachable. Each return from the background runs Init again, which makes up for a start made
 * offline.
 */
#include "services/store/BrivoltTenjin.h"

#include <algorithm>

#include "framework/common/Logger.h"
#include "platform/sdk/attribution/AttributionSdk.h"
#include "platform/sdk/device/BrivoltSDK.h"
#include "services/common/Settings.h"

namespace Brivolt {

void BrivoltTenjin::Init() {
  if (SDK::BrivoltSDK::IsInternetConnected()) Connect();
}

void BrivoltTenjin::OnApplicationPause(bool paused) {
  if (!paused) Init();
}

void BrivoltTenjin::Connect() {
  const std::string key = Settings::Current().GetString("tenjinApiKey");
  const bool wellFormed = key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) {
                            return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
                          });
  // Only a warning: Connect goes on with the key as it is.
  if (!wellFormed) Logger::Warning("the attribution key setting is not 32 upper-case letters and digits", "[Tenjin]");
  SDK::AttributionSdk::GetInstance(key).Connect();
}

}  // namespace Brivolt
