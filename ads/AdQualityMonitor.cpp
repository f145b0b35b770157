/*
 * Passes the settings' key and a player id to the ad-quality library; AddExtraUserID and
 * ChangeUserID share one flag, so whichever forwards an id first closes both.
 */
#include "ads/AdQualityMonitor.h"

#include "platform/sdk/adquality/AdQualitySdk.h"
#include "services/common/Settings.h"

namespace Brivolt {

void AdQualityMonitor::Initialize() { SDK::AdQualitySdk::Initialize(Settings::Current().GetString("adQualityAppKey")); }

void AdQualityMonitor::AddExtraUserID(const std::string& id) {
  // An empty id leaves the flag unset, so a later call can still succeed.
  if (hadInitUserID || id.empty()) return;
  SDK::AdQualitySdk::AddExtraUserId(id);
  hadInitUserID = true;
}

void AdQualityMonitor::ChangeUserID(const std::string& id) {
  if (hadInitUserID || id.empty()) return;
  SDK::AdQualitySdk::SetUserId(id);
  hadInitUserID = true;
}

}  // namespace Brivolt
