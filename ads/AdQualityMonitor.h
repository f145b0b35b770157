#pragma once
// Registers the game with the ad-quality monitoring library and gives it the player id, once:
// only the first non-empty id of the process reaches the library.
#include <string>

namespace Brivolt {

class AdQualityMonitor {
 public:
  static inline bool hadInitUserID = false;

  // With the "adQualityAppKey" setting only; every other option stays at the library's default.
  static void Initialize();
  static void AddExtraUserID(const std::string& id);
  static void ChangeUserID(const std::string& id);
};

}  // namespace Brivolt
