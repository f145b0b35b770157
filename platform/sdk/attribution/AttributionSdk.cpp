/*
 * Hands out one instance per API key and counts connects, both when they start and when their
 * delay has passed. Instances, settings and counters share one process-wide state, created on
 * first use.
 */
#include "platform/sdk/attribution/AttributionSdk.h"

#include <cstdint>
#include <map>
#include <memory>

#include "platform/sdk/mediation/SdkTimers.h"

namespace Brivolt::SDK {
namespace {

struct AttributionState {
  AttributionKnobs knobs;
  std::map<std::string, std::unique_ptr<AttributionInstance>> instances;
  int connects = 0;
  int completed = 0;
  std::uint64_t epoch = 0;
};

AttributionState& S() {
  static AttributionState state;
  return state;
}

}  // namespace

void AttributionInstance::Connect() {
  ++S().connects;
  // The timer keeps the epoch it started in: a connect begun in epoch 0 is not counted as
  // completed once Reset has moved on to 1.
  const std::uint64_t epoch = S().epoch;
  SdkTimers::After(S().knobs.connectDelay, [epoch] {
    if (epoch == S().epoch) ++S().completed;
  });
}

AttributionInstance& AttributionSdk::GetInstance(const std::string& apiKey) {
  auto& slot = S().instances[apiKey];
  if (!slot) slot = std::make_unique<AttributionInstance>(apiKey);
  return *slot;
}

AttributionKnobs& AttributionSdk::Knobs() { return S().knobs; }

void AttributionSdk::Reset(AttributionKnobs knobs) {
  AttributionState& s = S();
  s.knobs = knobs;
  // Destroys the instances, so references obtained from GetInstance earlier must not be used
  // afterwards.
  s.instances.clear();
  s.connects = s.completed = 0;
  ++s.epoch;
}

int AttributionSdk::ConnectCalls() { return S().connects; }
int AttributionSdk::CompletedConnects() { return S().completed; }

}  // namespace Brivolt::SDK
