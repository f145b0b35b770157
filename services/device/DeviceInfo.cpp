/*
 * Collects the device's description and obtains the player id that goes with it. Init fills the
 * record from the platform and the preference file, and RequestingBVUID later sends that record to
 * the service, so Init has to come first for the request to carry real values. An id from the
 * reply passes ParseBVUIDReply and IsAcceptableBVUID before it is kept in memory and stored for
 * the next start. Failures are logged rather than thrown to the caller, and the callback still
 * runs.
 */
#include "services/device/DeviceInfo.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/common/Logger.h"
#include "framework/common/OfflineData.h"
#include "platform/sdk/device/BrivoltSDK.h"
#include "platform/sdk/device/DevicePlatform.h"
#include "services/common/ServiceJson.h"
#include "services/common/ServiceRequest.h"
#include "services/common/Settings.h"

namespace Brivolt {
namespace {

constexpr std::string_view TAG = "[Brivolt]";
constexpr std::string_view DEVICE_TAG = "[DeviceInfo]";

std::string Upper(std::string text) {
  // The cast matters: toupper is undefined for negative char values, which bytes above 127 can be.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// White space around a piece comes from a pretty-printed reply, never from the id itself.
std::string Trim(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

// A reply goes into the log, but only its start: the service decides its length.
std::string Shortened(const std::string& text) {
  constexpr size_t SHOWN = 200;
  // A text of 200 bytes is shown whole; one of 201 becomes its first 200 bytes and "... (201
  // bytes)".
  if (text.size() <= SHOWN) return text;
  return text.substr(0, SHOWN) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace

bool DeviceInfo::IsAcceptableBVUID(std::string_view id) {
  // Empty text is refused here, so callers for whom "no id" is a normal case test for it first.
  return !id.empty() && id.size() <= MAX_BVUID_LENGTH && std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
  });
}

nlohmann::ordered_json ToJson(const AuthenInfo& info) {
  return {{"advertisingId", info.advertisingId},
          {"developerDeviceId", info.developerDeviceId},
          {"bundleId", info.bundleId},
          {"platform", info.platform},
          {"country", info.country},
          {"device", info.device},
          {"osVersion", info.osVersion},
          {"bvUid", info.bvUid},
          {"facebookId", info.facebookId}};
}

DeviceInfo::DeviceInfo() {
  // The instance is looked up at the time of the call. Capturing "this" would tie the log to the
  // temporary object that Reset builds and then destroys.
  Logger::SetPlayerIdSource([] { return DeviceInfo::Instance()->bvUID; });
}

// Assigning a fresh record also clears isInitialized, so Init does its work again. The preference
// file is not touched, so a stored id comes back with that Init.
void DeviceInfo::Reset() { *this = DeviceInfo(); }

std::string DeviceInfo::LookUpCountry() { return Upper(SDK::BrivoltSDK::GetCountryCode()); }

void DeviceInfo::Init(std::function<void()> callback) {
  if (isInitialized) return;
  // Set before the work, so an Init called from within the callback returns at once.
  isInitialized = true;
  deviceModel = SDK::DevicePlatform::DeviceModel();
  developerDeviceID = SDK::DevicePlatform::DeviceUniqueIdentifier();
  Logger::Important("Start Getting Country", DEVICE_TAG);
  try {
    country = LookUpCountry();
  } catch (const std::exception& e) {
    Logger::Error(e.what(), DEVICE_TAG);
    // Left empty on failure, which makes Country() try the lookup again later.
    country.clear();
  }
  Logger::Important("Getting Country: " + country, DEVICE_TAG);
  bvUID = OfflineData::GetString("BVUID", "");
  // An empty id just means none is stored yet. An unacceptable one is cleared in memory and in the
  // file, or it would be loaded and refused again at the next start.
  if (!bvUID.empty() && !IsAcceptableBVUID(bvUID)) {
    Logger::Error("The stored player id is not acceptable (" + std::to_string(bvUID.size()) +
                      " characters); a new one will be asked for",
                  TAG);
    bvUID.clear();
    OfflineData::SetString("BVUID", "");
  }

  // Set before asking, so a platform that answers inside the request finds the record complete.
  osVersion = SDK::DevicePlatform::OperatingSystem();
  platform = "Android";
  const bool accepted = SDK::DevicePlatform::RequestAdvertisingIdAsync(
      [this, callback](const std::string& id, bool trackingEnabled, const std::string& error) {
        advertisingID = id;
        // The flag is the reverse of the platform's answer: 1 means limited, and RequestingBVUID
        // then sends no advertising id.
        limitedAdTrackingInteger = trackingEnabled ? 0 : 1;
        if (!error.empty()) Logger::Error("[DeviceInfo]advertisingID error: " + error, TAG);
        if (callback) callback();
      });
  // A refused request is treated as limited tracking, and the callback runs from here so that the
  // caller can go on.
  if (!accepted) {
    limitedAdTrackingInteger = 1;
    advertisingID = "UNKNOWN";
    if (callback) callback();
  }
}

const std::string& DeviceInfo::Country() {
  if (!country.empty()) return country;
  try {
    country = LookUpCountry();
  } catch (const std::exception& e) {
    Logger::Error(e.what(), "[DeviceInfo-country]");
    country.clear();
  }
  return country;
}

// {"bvUid":"ab-12"} is stripped to bvUid:ab-12, the colon is found at 5, and "ab-12" is returned.
// An empty result means the first member had another name.
std::string DeviceInfo::ParseBVUIDReply(const std::string& body) {
  std::string stripped;
  for (char c : body)
    if (c != '{' && c != '}' && c != '"') stripped += c;
  const size_t colon = stripped.find(':');
  if (colon == std::string::npos)
    throw std::runtime_error("Authen response has no ':' in \"" + Shortened(stripped) + "\"");
  if (Lower(Trim(stripped.substr(0, colon))) != "bvuid") return {};
  const size_t next = stripped.find(':', colon + 1);
  // The value ends at the next colon if there is one: in "bvUid:ab:9" the colons are at 5 and 8,
  // so two characters, "ab", are taken.
  return Trim(stripped.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1));
}

// The parameters are taken by value because the sequence outlives the call that started it;
// references could dangle after the wait.
engine::Coroutine DeviceInfo::RequestingBVUID(GameInfo gameInfo, std::function<void(const std::string&)> callback) {
  if (isRequestingBVUID) co_return;
  isRequestingBVUID = true;
  // Cleared however the sequence ends, also when its owner stops it.
  struct Clear {
    bool& flag;
    // Runs when the sequence's frame is destroyed, so a stopped request does not block later ones.
    ~Clear() { flag = false; }
  } clear{isRequestingBVUID};

  const std::string url = gameInfo.ApiUrl() + gameInfo.playerAuthAPI;
  // Clears the member itself, not just the body's copy, so AdvertisingID() is empty from here on.
  // The "UNKNOWN" set by Init is therefore not sent.
  if (limitedAdTrackingInteger != 0) advertisingID.clear();
  AuthenInfo body;
  body.advertisingId = advertisingID;
  body.developerDeviceId = developerDeviceID;
  body.bundleId = BundleId();
  body.platform = platform;
  body.country = country;
  body.device = deviceModel;
  body.osVersion = osVersion;
  body.bvUid = bvUID;
  body.facebookId = "";

  auto handle = SendRequest(Utils::GetRequest(url, "POST", gameInfo.GetBVToken(),
                                              Utils::GetBodyRawFromSerializeClass(body), RequestTimeout()));
  co_await WaitForRequest(handle);
  // This refers into the handle, so the handle is released only after the last use of the
  // response.
  const engine::net::HttpResponse& response = handle->Response();
  if (IsHttpError(response) || IsNetworkError(response)) {
    Logger::Error(std::to_string(response.status) + " - Authen Error with message: " + response.error, TAG);
  } else if (response.status == 200) {
    Logger::Error(std::to_string(response.status) + "Authen response - Message: " + Shortened(response.body), TAG);
    try {
      const std::string id = ParseBVUIDReply(response.body);
      if (!id.empty() && !IsAcceptableBVUID(id)) {
        // An invalid reply, like a failed request: the id stays as it was and is asked again later.
        Logger::Error("Authen response holds no acceptable player id (" + std::to_string(id.size()) +
                          " characters; at most " + std::to_string(MAX_BVUID_LENGTH) +
                          " letters, digits, '-', '_', '.')",
                      TAG);
      } else {
        // An empty id also lands here: it clears the id in memory, while the check below leaves
        // the stored one alone.
        bvUID = id;
        if (!id.empty()) OfflineData::SetString("BVUID", id);  // another first member keeps the stored id
      }
    } catch (const std::exception& e) {
      // A reply without a colon clears the id in memory; the stored copy stays.
      bvUID.clear();
      Logger::Error(e.what(), TAG);
    }
  }
  // The request flag is still set here, so a new request that starts inside the callback ends at
  // once without calling back.
  if (callback) callback(bvUID);
  handle.reset();
  isRequestingBVUID = false;
}

}  // namespace Brivolt
