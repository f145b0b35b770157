#include "ads/AdsTracking.h"

#include "framework/common/Logger.h"

namespace Brivolt::AdsTracking {
namespace {
Recorder recorder;
}

void SetRecorder(Recorder r) { recorder = std::move(r); }

void Record(const std::string& eventName) {
  if (recorder) {
    recorder(eventName);
    return;
  }
  Logger::Info("event " + eventName, "[Max Mediation]");
}

}  // namespace Brivolt::AdsTracking
