#pragma once
// The stand-in operating system behind BrivoltSDK and the device description: advertising id,
// device model and OS text, the device identifier, installed packages, country, reachability
// and toasts. Knobs come from the settings at start-up (see Configure); tests set them directly.
// Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brivolt::SDK {

struct DeviceKnobs {
  // Empty: the platform cannot supply an advertising id (the request is refused).
  std::string advertisingId;
  bool limitAdTracking = false;
  // Error text handed with the advertising id answer ("" for none).
  std::string advertisingIdError;
  // Package ids IsAppInstalled answers true for.
  std::vector<std::string> installedApps;
  // Empty: taken from the locale environment (LC_ALL, LC_MESSAGES, LANG).
  std::string countryCode;
  // Empty: read from the running system.
  std::string deviceModel;
  std::string osVersion;
};

class DevicePlatform {
 public:
  using AdvertisingIdAnswer =
      std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;

  static DeviceKnobs& Knobs();
  static void Configure(DeviceKnobs knobs) { Knobs() = std::move(knobs); }

  // False when the platform cannot supply an id (not supported); otherwise the answer is given
  // (the stand-in answers inside the call).
  static bool RequestAdvertisingIdAsync(const AdvertisingIdAnswer& answer);

  // "<vendor> <product>" from the machine's firmware tables, else the machine architecture.
  static std::string DeviceModel();
  // "<system> <release>", e.g. "Linux 6.1.0-13-amd64".
  static std::string OperatingSystem();
  // Generated once per data directory and kept in "device_id" there.
  static std::string DeviceUniqueIdentifier();

  // The country part of a locale name ("en_US.UTF-8" gives "US"), or none.
  static std::optional<std::string> CountryFromLocale(std::string_view locale);

  static void SetNetworkReachable(bool reachable);
  static bool IsNetworkReachable();

  // Every toast text shown so far, oldest first.
  static const std::vector<std::string>& ShownToasts();
  static void ClearToasts();
};

}  // namespace Brivolt::SDK
