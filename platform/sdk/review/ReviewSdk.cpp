/*
 * Answers review requests and launches from timers, with the error texts read from the knobs when
 * the call was made. The managers hold no state of their own: knobs, call log and id counter are
 * shared, so Reset affects managers created earlier too. Answers queued before a Reset carry an
 * older epoch and are dropped.
 */
#include "platform/sdk/review/ReviewSdk.h"

#include <cstdint>

#include "platform/engine/world/World.h"
#include "platform/sdk/mediation/SdkTimers.h"

namespace Brivolt::SDK {
namespace {

struct ReviewState {
  ReviewKnobs knobs;
  std::vector<ReviewSdk::Call> calls;
  std::uint64_t epoch = 0;
  int nextInfo = 1;
};

ReviewState& S() {
  static ReviewState state;
  return state;
}

void Record(const char* operation) {
  engine::World* world = engine::World::Current();
  // Without a current world there is no clock to read, so the call is logged at time 0.
  S().calls.push_back({world ? world->time().unscaledTime : 0.0, operation});
}

}  // namespace

std::unique_ptr<ReviewManager> ReviewSdk::CreateManager() {
  Record("CreateManager");
  return std::make_unique<ReviewManager>();
}

ReviewKnobs& ReviewSdk::Knobs() { return S().knobs; }

void ReviewSdk::Reset(ReviewKnobs knobs) {
  // Carried across the wipe, which would otherwise set it back to 0 and let old answers match
  // again.
  const std::uint64_t epoch = S().epoch + 1;
  S() = {};
  S().knobs = std::move(knobs);
  S().epoch = epoch;
}

const std::vector<ReviewSdk::Call>& ReviewSdk::Calls() { return S().calls; }

void ReviewManager::RequestReviewFlow(FlowAnswer answer) {
  Record("RequestReviewFlow");
  const std::uint64_t epoch = S().epoch;
  const std::string error = S().knobs.requestError;
  // The id is used up by the request itself, even one that will fail: after a failed first request
  // the next one gets id 2.
  const int id = S().nextInfo++;
  SdkTimers::After(S().knobs.requestDelay, [epoch, error, id, answer] {
    if (epoch != S().epoch || !answer) return;
    if (!error.empty())
      answer(error, nullptr);
    else
      answer({}, std::make_shared<ReviewInfo>(ReviewInfo{id}));
  });
}

void ReviewManager::LaunchReviewFlow(std::shared_ptr<ReviewInfo> info, LaunchAnswer answer) {
  Record("LaunchReviewFlow");
  const std::uint64_t epoch = S().epoch;
  // Missing information wins over the launchError knob; an empty text means success.
  const std::string error = info ? S().knobs.launchError : std::string("no review information");
  SdkTimers::After(S().knobs.launchDelay, [epoch, error, answer] {
    if (epoch == S().epoch && answer) answer(error);
  });
}

}  // namespace Brivolt::SDK
