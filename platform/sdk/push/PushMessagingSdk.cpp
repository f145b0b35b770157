/*
 * Keeps one process-wide push state and answers through SdkTimers, not inside the call that asked.
 * Each queued answer carries the epoch in force when it was queued and is dropped if Reset has run
 * since. Token and message timers look up the handler when they fire, so a handler replaced in the
 * meantime is the one that gets the answer.
 */
#include "platform/sdk/push/PushMessagingSdk.h"

#include <cstdint>
#include <stdexcept>

#include "platform/engine/log/Log.h"
#include "platform/sdk/mediation/SdkTimers.h"

namespace Brivolt::SDK {
namespace {

struct PushState {
  PushKnobs knobs;
  PushMessagingSdk::TokenHandler tokenHandler;
  PushMessagingSdk::MessageHandler messageHandler;
  std::uint64_t epoch = 0;
  int delivered = 0;
};

PushState& S() {
  static PushState state;
  return state;
}

}  // namespace

PushKnobs& PushMessagingSdk::Knobs() { return S().knobs; }

void PushMessagingSdk::Reset(PushKnobs knobs) {
  PushState& s = S();
  // The epoch has to outlive the wipe. An answer queued at epoch 0 would match again if the
  // counter fell back to 0; with the counter moved on to 1 it is dropped.
  const std::uint64_t epoch = s.epoch + 1;
  s = {};
  s.knobs = std::move(knobs);
  s.epoch = epoch;
}

void PushMessagingSdk::CheckAndFixDependenciesAsync(DependencyAnswer answer) {
  PushState& s = S();
  if (s.knobs.throwOnCheck) throw std::runtime_error("messaging library missing from the build");
  const std::uint64_t epoch = s.epoch;
  const std::string status = s.knobs.dependencyStatus;
  SdkTimers::After(s.knobs.dependencyDelay, [epoch, status, answer] {
    if (epoch == S().epoch && answer) answer(status);
  });
}

void PushMessagingSdk::SetTokenReceivedHandler(TokenHandler handler) {
  PushState& s = S();
  s.tokenHandler = std::move(handler);
  // Each registration with a non-empty token queues its own issue, so registering twice within the
  // delay sends the token twice, both times to the later handler.
  if (s.knobs.token.empty() || !s.tokenHandler) return;
  const std::uint64_t epoch = s.epoch;
  const std::string token = s.knobs.token;
  SdkTimers::After(s.knobs.tokenDelay, [epoch, token] {
    if (epoch == S().epoch && S().tokenHandler) S().tokenHandler(token);
  });
}

void PushMessagingSdk::SetMessageReceivedHandler(MessageHandler handler) { S().messageHandler = std::move(handler); }

bool PushMessagingSdk::Deliver(PushNotification message) {
  if (!S().messageHandler) {
    engine::Log::Info("[Push] notification dropped: no message handler registered");
    return false;
  }
  // The true returned below means queued, not delivered: a Reset or a cleared handler before the
  // timer fires still drops the message, and it is then not counted.
  const std::uint64_t epoch = S().epoch;
  SdkTimers::After(0.0, [epoch, message] {
    if (epoch != S().epoch || !S().messageHandler) return;
    ++S().delivered;
    S().messageHandler(message);
  });
  return true;
}

void PushMessagingSdk::RefreshToken(const std::string& token) {
  const std::uint64_t epoch = S().epoch;
  SdkTimers::After(0.0, [epoch, token] {
    if (epoch == S().epoch && S().tokenHandler) S().tokenHandler(token);
  });
}

bool PushMessagingSdk::HasMessageHandler() { return static_cast<bool>(S().messageHandler); }
int PushMessagingSdk::DeliveredCount() { return S().delivered; }

std::string PushOptionText(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    // A trailing "--push" with no value after it is passed over. The 7 below is the length of
    // "--push=", so "--push=hi" gives "hi".
    if (args[i] == "--push" && i + 1 < args.size()) return args[i + 1];
    if (args[i].rfind("--push=", 0) == 0) return args[i].substr(7);
  }
  return {};
}

}  // namespace Brivolt::SDK
