#pragma once
// The in-app review library as the game sees it: a review manager that requests the review flow
// (asynchronous: an error or the review information) and launches it with that information
// (asynchronous: an error or success). The stand-in answers after its delays with the errors its
// knobs name and records every call with its time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brivolt::SDK {

struct ReviewInfo {
  int id = 0;
};

struct ReviewKnobs {
  double requestDelay = 0.5;
  std::string requestError;  // "" succeeds
  double launchDelay = 0.5;
  std::string launchError;
};

class ReviewManager {
 public:
  using FlowAnswer = std::function<void(const std::string& error, std::shared_ptr<ReviewInfo> info)>;
  using LaunchAnswer = std::function<void(const std::string& error)>;

  void RequestReviewFlow(FlowAnswer answer);
  void LaunchReviewFlow(std::shared_ptr<ReviewInfo> info, LaunchAnswer answer);
};

class ReviewSdk {
 public:
  struct Call {
    double time;
    std::string operation;  // "CreateManager", "RequestReviewFlow", "LaunchReviewFlow"
  };

  static std::unique_ptr<ReviewManager> CreateManager();
  static ReviewKnobs& Knobs();
  static void Reset(ReviewKnobs knobs = {});
  static const std::vector<Call>& Calls();
};

}  // namespace Brivolt::SDK
