/*
 * Keeps one process-wide list of calls and an initialised flag, which the static methods append
 * to, read or reset.
 */
#include "platform/sdk/device/FacebookAppEvents.h"

namespace Brivolt::SDK {
namespace {

struct State {
  bool initialized = false;
  std::vector<FacebookAppEvents::Call> calls;
};

State& Shared() {
  static State state;
  return state;
}

}  // namespace

bool FacebookAppEvents::IsInitialized() { return Shared().initialized; }

void FacebookAppEvents::Init(const std::function<void()>& onInitComplete) {
  Shared().calls.push_back({"init", {}, std::nullopt});
  // Set before the callback runs, so code inside it already sees IsInitialized as true. A repeated
  // Init is recorded again and calls its callback again.
  Shared().initialized = true;
  if (onInitComplete) onInitComplete();
}

void FacebookAppEvents::ActivateApp() { Shared().calls.push_back({"activate", {}, std::nullopt}); }

void FacebookAppEvents::LogAppEvent(const std::string& eventName, std::optional<double> valueToSum) {
  Shared().calls.push_back({"event", eventName, valueToSum});
}

// Refers to the live list: later calls extend it and Reset empties it.
const std::vector<FacebookAppEvents::Call>& FacebookAppEvents::Calls() { return Shared().calls; }

void FacebookAppEvents::Reset() { Shared() = State{}; }

}  // namespace Brivolt::SDK
