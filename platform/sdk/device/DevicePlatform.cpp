/*
 * Answers questions about the device from DeviceKnobs first and from the running system when a
 * knob is empty, and backs the BrivoltSDK facade with the same state. The knobs, the reachability
 * flag and the toast list last for the whole process and have no locking, so a change made through
 * DevicePlatform shows at once in BrivoltSDK. The device identifier is the one answer kept on
 * disk; the model, OS and country are worked out anew on each call.
 */
#include "platform/sdk/device/DevicePlatform.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/engine/log/Log.h"
#include "platform/sdk/device/BrivoltSDK.h"
#include "platform/sdk/device/Guid.h"
#include "platform/store/AtomicWrite.h"
#include "platform/store/Files.h"
#include "platform/store/Paths.h"

namespace Brivolt::SDK {
namespace {

bool reachable = true;

std::vector<std::string>& Toasts() {
  static std::vector<std::string> toasts;
  return toasts;
}

// A trailing newline in a firmware entry or the id file would otherwise end up in the model text
// or fail the 36-character check. The casts are needed because isspace is undefined for negative
// char values.
std::string Trimmed(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  return text.substr(start);
}

std::string FirmwareText(const char* file) {
  const auto text = engine::store::ReadFileText(std::filesystem::path("/sys/devices/virtual/dmi/id") / file);
  return text ? Trimmed(*text) : std::string();
}

// Checks the shape only: 32 hex digits of either case, with dashes at 8, 13, 18 and 23. The
// version digits are not looked at.
bool LooksLikeGuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

}  // namespace

DeviceKnobs& DevicePlatform::Knobs() {
  static DeviceKnobs knobs;
  return knobs;
}

bool DevicePlatform::RequestAdvertisingIdAsync(const AdvertisingIdAnswer& answer) {
  const DeviceKnobs& knobs = Knobs();
  if (knobs.advertisingId.empty()) return false;
  // The answer gets the opposite of limitAdTracking, and its strings refer to the live knobs, so a
  // callback that needs them later must copy them.
  if (answer) answer(knobs.advertisingId, !knobs.limitAdTracking, knobs.advertisingIdError);
  return true;
}

std::string DevicePlatform::DeviceModel() {
  if (!Knobs().deviceModel.empty()) return Knobs().deviceModel;
  std::string vendor = FirmwareText("sys_vendor"), product = FirmwareText("product_name");
  // Uses whichever part is present, or both joined by a space; with neither, the model stays empty
  // and uname decides.
  std::string model = vendor.empty() ? product : product.empty() ? vendor : vendor + " " + product;
  if (!model.empty()) return model;
  utsname name{};
  if (::uname(&name) == 0) return name.machine;
  return "unknown";
}

std::string DevicePlatform::OperatingSystem() {
  if (!Knobs().osVersion.empty()) return Knobs().osVersion;
  utsname name{};
  if (::uname(&name) != 0) return "unknown";
  return std::string(name.sysname) + " " + name.release;
}

std::string DevicePlatform::DeviceUniqueIdentifier() {
  // Read from the data directory each time, so a test's or a second run's directory has its own device.
  const auto path = engine::store::DataPath("device_id");
  if (!path) return {};
  std::string id;
  if (auto text = engine::store::ReadFileText(*path)) id = Trimmed(*text);
  // An absent or malformed id is replaced and the file overwritten. Nothing is cached in memory,
  // so the file is what keeps the id stable between calls.
  if (LooksLikeGuid(id)) return id;
  id = NewGuid();
  if (!engine::store::WriteFileAtomic(*path, id))
    engine::Log::Error("device id could not be stored; the next start makes a new one");
  return id;
}

std::optional<std::string> DevicePlatform::CountryFromLocale(std::string_view locale) {
  // language[_TERRITORY][.codeset][@modifier]
  const size_t underscore = locale.find('_');
  if (underscore == std::string_view::npos) return std::nullopt;
  std::string_view territory = locale.substr(underscore + 1);
  // Cuts at the first codeset or modifier mark: "de_DE@euro" leaves "DE". When there is none,
  // find_first_of gives npos and the whole rest is kept.
  territory = territory.substr(0, territory.find_first_of(".@"));
  if (territory.size() < 2 || territory.size() > 3) return std::nullopt;
  std::string code;
  for (char c : territory) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
    code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return code;
}

void DevicePlatform::SetNetworkReachable(bool value) { reachable = value; }
bool DevicePlatform::IsNetworkReachable() { return reachable; }

const std::vector<std::string>& DevicePlatform::ShownToasts() { return Toasts(); }
void DevicePlatform::ClearToasts() { Toasts().clear(); }

bool BrivoltSDK::IsInternetConnected() { return DevicePlatform::IsNetworkReachable(); }

// With LC_ALL=C and LANG=en_US.UTF-8 this throws, because LC_ALL is set and has no territory.
// Empty variables count as unset.
std::string BrivoltSDK::GetCountryCode() {
  if (!DevicePlatform::Knobs().countryCode.empty()) return DevicePlatform::Knobs().countryCode;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    if (auto code = DevicePlatform::CountryFromLocale(value)) return *code;
    break;  // the first set variable decides, as the C library does
  }
  throw std::runtime_error("AndroidSDK.GetCountryCode: the locale names no country");
}

bool BrivoltSDK::IsAppInstalled(std::string_view bundleID) {
  const auto& apps = DevicePlatform::Knobs().installedApps;
  return !bundleID.empty() && std::find(apps.begin(), apps.end(), bundleID) != apps.end();
}

void BrivoltSDK::ShowToast(std::string message) {
  // The UI-thread step: one toast object for the process, its text replaced each time.
  engine::Log::Important("Running on UI thread");
  Toasts().push_back(std::move(message));
}

}  // namespace Brivolt::SDK
