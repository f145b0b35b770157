#pragma once
// Start-up wiring of the local stand-ins behind the ad layer and push messaging: their knobs from
// the settings, and the ad presenter when there is a screen. A phone build, whose libraries are
// real, leaves this out. Settings read (all optional; the stand-ins' defaults otherwise):
//   mediationInitDelay, mediationLoadDelay, mediationFillRate, mediationLoadErrorCode,
//   mediationDisplayErrorCode, mediationAdSeconds, mediationAutoCloseSeconds,
//   pushDependencyStatus, pushTokenDelay
#include <string>

namespace Brivolt {

class Settings;

namespace AdStandIns {

void Install(const Settings& settings);

// Delivers a notification with this body (the --push option) once push messaging is listening.
void DeliverPushWhenReady(const std::string& body);

}  // namespace AdStandIns
}  // namespace Brivolt
