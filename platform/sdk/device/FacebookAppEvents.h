#pragma once
// Stand-in for the social network client's app-event part: initialisation, app activation and
// logged app events, each recorded in call order so tests can read them back. Initialisation
// completes inside Init (the callback runs before Init returns). Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Brivolt::SDK {

class FacebookAppEvents {
 public:
  struct Call {
    std::string kind;                  // "init", "activate" or "event"
    std::string eventName;             // events only
    std::optional<double> valueToSum;  // events only; none when logged without a value
  };

  static bool IsInitialized();
  static void Init(const std::function<void()>& onInitComplete);
  static void ActivateApp();
  static void LogAppEvent(const std::string& eventName, std::optional<double> valueToSum);

  static const std::vector<Call>& Calls();
  // Forgets the calls and the initialised state, like a new process.
  static void Reset();
};

}  // namespace Brivolt::SDK
