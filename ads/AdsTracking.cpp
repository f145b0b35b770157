/*
 * Sends each event to the recorder if one is set, otherwise to the tracking manager; without
 * either, the event is dropped.
 */
#include "ads/AdsTracking.h"

#include "services/tracking/TrackingManager.h"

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
  if (TrackingManager* tracking = TrackingManager::Instance()) tracking->SendEvent(eventName);
}

}  // namespace Brivolt::AdsTracking
