#pragma once
// Where the ad layer records its life-cycle events ("loaded_banner", "impression_interstitial",
// ...). The default recorder hands them to the event tracking service; tests put their own.
#include <functional>
#include <string>

namespace Brivolt::AdsTracking {

using Recorder = std::function<void(const std::string& eventName)>;

// Null restores the default.
void SetRecorder(Recorder recorder);
void Record(const std::string& eventName);

}  // namespace Brivolt::AdsTracking
