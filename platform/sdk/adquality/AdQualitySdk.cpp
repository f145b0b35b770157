/*
 * Records each call and its arguments in one state shared by the whole process, which Recorded
 * exposes and Reset empties. No order of calls is enforced.
 */
#include "platform/sdk/adquality/AdQualitySdk.h"

#include "platform/engine/log/Log.h"

namespace Brivolt::SDK {
namespace {
AdQualitySdk::State state;
}

void AdQualitySdk::Initialize(const std::string& appKey) {
  state.calls.push_back("Initialize");
  // An empty key only causes a warning; the state still becomes initialised.
  if (appKey.empty()) engine::Log::Warning("[AdQuality] initialised without an app key");
  state.initialized = true;
  state.appKey = appKey;
}

void AdQualitySdk::SetUserId(const std::string& id) {
  state.calls.push_back("SetUserId");
  state.userId = id;
}

void AdQualitySdk::AddExtraUserId(const std::string& id) {
  state.calls.push_back("AddExtraUserId");
  state.extraUserIds.push_back(id);
}

const AdQualitySdk::State& AdQualitySdk::Recorded() { return state; }
void AdQualitySdk::Reset() { state = {}; }

}  // namespace Brivolt::SDK
