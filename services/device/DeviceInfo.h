#pragma once
// The device description every service request quotes, and the player id (BVUID) the service
// issues once per install. One instance for the process (plain lazily created singleton).
//
// Init fills the record once and calls back once the advertising id is known (a later Init does
// nothing and does not call back). RequestingBVUID is a timed sequence: it asks the service for
// the player id and always calls back when it ends (with the id, the previous id after a
// failure, or ""), except when a request is already in flight: then it ends at once, silently.
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "framework/common/Singleton.h"
#include "platform/engine/sequence/Coroutine.h"
#include "services/common/GameInfo.h"

namespace Brivolt {

// Body of the player-id request.
struct AuthenInfo {
  std::string advertisingId;
  std::string developerDeviceId;
  std::string bundleId;
  std::string platform;
  std::string country;
  std::string device;
  std::string osVersion;
  std::string bvUid;
  std::string facebookId;
};

nlohmann::ordered_json ToJson(const AuthenInfo& info);

class DeviceInfo : public Utilities::Singleton<DeviceInfo> {
 public:
  DeviceInfo();

  std::string platform;
  std::string advertisingID;
  std::string developerDeviceID;
  int32_t limitedAdTrackingInteger = 0;
  std::string country;
  std::string deviceModel;
  std::string osVersion;
  std::string bvUID;
  bool isInitialized = false;
  bool isRequestingBVUID = false;

  void Init(std::function<void()> callback);
  engine::Coroutine RequestingBVUID(GameInfo gameInfo, std::function<void(const std::string&)> callback);

  const std::string& Platform() const { return platform; }
  const std::string& AdvertisingID() const { return advertisingID; }
  const std::string& DeveloperDeviceID() const { return developerDeviceID; }
  int32_t LimitedAdTrackingInteger() const { return limitedAdTrackingInteger; }
  // The stored country, or a fresh lookup while it is empty (a failure is logged, "" returned).
  const std::string& Country();
  const std::string& DeviceModel() const { return deviceModel; }
  const std::string& OsVersion() const { return osVersion; }
  const std::string& BVUID() const { return bvUID; }

  // Forgets everything, as a new process would (tests and the debug console).
  void Reset();

  // The id of a successful player-id reply: braces and quotes dropped, split at ':'; the second
  // piece when the first is "bvuid" in any letter case, else "". Throws when there is no ':'.
  static std::string ParseBVUIDReply(const std::string& body);
  // 1 to MAX_BVUID_LENGTH letters, digits, '-', '_' or '.': the id goes into every log line and
  // the preference file, so nothing longer or stranger is taken from the service.
  static constexpr size_t MAX_BVUID_LENGTH = 128;
  static bool IsAcceptableBVUID(std::string_view id);

 private:
  static std::string LookUpCountry();
};

}  // namespace Brivolt
