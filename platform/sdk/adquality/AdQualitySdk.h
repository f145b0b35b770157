#pragma once
// The ad-quality monitoring library as the game sees it: initialise with the app key, then
// hand it the player id as the user id or as an extra user id. The stand-in records the calls.
// The app key is a secret setting: it is kept, never logged.
#include <string>
#include <vector>

namespace Brivolt::SDK {

class AdQualitySdk {
 public:
  struct State {
    bool initialized = false;
    std::string appKey;
    std::string userId;
    std::vector<std::string> extraUserIds;
    std::vector<std::string> calls;  // operation names, in order
  };

  static void Initialize(const std::string& appKey);
  static void SetUserId(const std::string& id);
  static void AddExtraUserId(const std::string& id);

  static const State& Recorded();
  static void Reset();
};

}  // namespace Brivolt::SDK
