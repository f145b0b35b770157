/*
 * Gives the test publisher service two canned routes: a build check whose reply a test can swap at
 * any time, and a push registration with a fixed success reply. The swappable reply sits behind a
 * mutex, because requests may be answered while a test is changing it.
 */
#pragma once
// The push-registration and store-build endpoints of the test publisher service.
//   POST rc/build                   {"message":"<store build number>"} (or any reply set)
//   POST player/push/registration   200 "{}"
#include <memory>
#include <mutex>
#include <string>

#include "tests/support/PublisherService.h"

namespace pushtest {

class PushEndpoints {
 public:
  static constexpr const char* BUILD = "rc/build";
  static constexpr const char* PUSH_REGISTRATION = "player/push/registration";

  explicit PushEndpoints(testsupport::PublisherService& service) : state(std::make_shared<State>()) {
    // The handler holds the shared state and not this object, so a request arriving after the
    // object is destroyed still finds a valid reply.
    auto s = state;
    service.AddRoute("POST", BUILD, [s](const testsupport::RecordedRequest&) {
      std::lock_guard<std::mutex> lock(s->mutex);
      return s->buildReply;
    });
    service.AddRoute("POST", PUSH_REGISTRATION, [](const testsupport::RecordedRequest&) {
      return testsupport::HttpReply{200, "{}"};
    });
  }

  void SetStoreBuild(const std::string& message) { SetBuildReply({200, nlohmann::json{{"message", message}}.dump()}); }
  void SetBuildReply(testsupport::HttpReply reply) {
    std::lock_guard<std::mutex> lock(state->mutex);
    state->buildReply = std::move(reply);
  }

 private:
  struct State {
    std::mutex mutex;
    testsupport::HttpReply buildReply{200, "{\"message\":\"1\"}"};
  };
  std::shared_ptr<State> state;
};

}  // namespace pushtest
