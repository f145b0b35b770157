#pragma once
// Prepares and launches the in-app review flow, each at most once per process. Created on first
// use (self-creating singleton of the scene); the once-per-process state is shared by every
// instance, so a later scene's instance does not prepare or launch again.
#include <memory>

#include "framework/common/Singleton.h"
#include "platform/sdk/review/ReviewSdk.h"

namespace Brivolt {

class GoogleIAR : public Utilities::SingletonMonoAutoCreate<GoogleIAR> {
 public:
  static inline std::unique_ptr<SDK::ReviewManager> reviewManager;
  static inline std::shared_ptr<SDK::ReviewInfo> reviewInfo;
  static inline bool isInitFlow = false;
  static inline bool isRate = false;
  static inline bool isFlowReady = false;

  // Prepares the review flow (once per process).
  void InitFlow();
  // Waits for the prepared flow, then 0.1 s, then launches it (once per process).
  void RateNow();

  // Forgets the per-process state, as a new process would (tests).
  static void ResetProcessState();

 private:
  engine::Coroutine RequestFlow();
  engine::Coroutine LaunchFlow();
};

}  // namespace Brivolt
