#pragma once
// The install-attribution library as the game sees it: an instance for an API key, and connect.
// The stand-in records each connect and completes it after a short delay. The API key is a
// secret setting: kept, never logged.
#include <string>

namespace Brivolt::SDK {

class AttributionInstance {
 public:
  explicit AttributionInstance(std::string apiKey) : apiKey(std::move(apiKey)) {}
  void Connect();
  const std::string& ApiKey() const { return apiKey; }

 private:
  std::string apiKey;
};

struct AttributionKnobs {
  double connectDelay = 0.3;
};

class AttributionSdk {
 public:
  // One instance per key for the process.
  static AttributionInstance& GetInstance(const std::string& apiKey);
  static AttributionKnobs& Knobs();
  static void Reset(AttributionKnobs knobs = {});
  static int ConnectCalls();
  // Connects whose delay has passed.
  static int CompletedConnects();
};

}  // namespace Brivolt::SDK
