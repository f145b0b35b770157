/*
 * Runs the in-app review as two sequences that meet in static state: RequestFlow obtains the
 * review info and sets isFlowReady, and LaunchFlow waits for that flag before it uses the info.
 * InitFlow and RateNow can therefore be called in either order.
 */
#include "services/store/GoogleIAR.h"

#include <string>

#include "platform/engine/log/Log.h"

namespace Brivolt {

void GoogleIAR::ResetProcessState() {
  reviewManager.reset();
  reviewInfo.reset();
  isInitFlow = isRate = isFlowReady = false;
}

void GoogleIAR::InitFlow() {
  if (isInitFlow) return;
  isInitFlow = true;
  StartCoroutine(RequestFlow());
}

engine::Coroutine GoogleIAR::RequestFlow() {
  engine::Log::Important("Initializing in-app review request flow");
  if (!reviewManager) reviewManager = SDK::ReviewSdk::CreateManager();
  // Shared with the callback, so an answer that comes after this sequence is gone still writes to
  // live memory.
  auto answered = std::make_shared<bool>(false);
  auto failed = std::make_shared<bool>(false);
  reviewManager->RequestReviewFlow([answered, failed](const std::string& error, std::shared_ptr<SDK::ReviewInfo> info) {
    *answered = true;
    *failed = !error.empty() || !info;
    if (!*failed) reviewInfo = std::move(info);
  });
  bool* done = answered.get();
  auto isAnswered = [done] { return *done; };
  co_await engine::WaitUntil(isAnswered);
  // isFlowReady stays false and isInitFlow stays true, so a waiting LaunchFlow is not released and
  // InitFlow does not prepare again.
  if (*failed) co_return;  // preparation errors stay silent
  isFlowReady = true;
}

void GoogleIAR::RateNow() {
  if (isRate) return;
  isRate = true;
  StartCoroutine(LaunchFlow());
}

engine::Coroutine GoogleIAR::LaunchFlow() {
  auto ready = [] { return isFlowReady; };
  co_await engine::WaitUntil(ready);
  co_await engine::WaitSeconds(0.1f);
  if (reviewInfo && reviewManager) {
    auto answered = std::make_shared<bool>(false);
    auto error = std::make_shared<std::string>();
    reviewManager->LaunchReviewFlow(reviewInfo, [answered, error](const std::string& e) {
      *answered = true;
      *error = e;
    });
    bool* done = answered.get();
    auto isAnswered = [done] { return *done; };
    co_await engine::WaitUntil(isAnswered);
    // The info serves one launch and is dropped whether or not that launch reported an error.
    reviewInfo.reset();
    if (!error->empty()) engine::Log::Error("Flow error:---");
  }
}

}  // namespace Brivolt
