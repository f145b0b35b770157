#pragma once
// Operating-system helpers the publisher services reach through one static facade.
//
// On a phone these wrap the platform (package manager, native country helper, UI-thread toast);
// here they are stand-ins driven by DevicePlatform's knobs, which the settings fill at start-up
// and tests may change at any time. Main thread only, except ShowToast's UI-thread step, which
// the stand-in runs inline.
#include <string>
#include <string_view>

namespace Brivolt::SDK {

class BrivoltSDK {
 public:
  static constexpr std::string_view VERSION = "0.1.4";

  // True unless the network is reported as not reachable (--offline, or a test).
  static bool IsInternetConnected();
  // The native helper's country code; throws std::runtime_error when it has none.
  static std::string GetCountryCode();
  // Whether the package manager would launch that package (from the installed-apps setting).
  static bool IsAppInstalled(std::string_view bundleID);
  // A short toast; one toast object is reused for the process and only gets new text.
  static void ShowToast(std::string message);
  static std::string GetVersion() { return std::string(VERSION); }
  static bool IsOtherAudioSourcesPlaying() { return false; }
  static void ShowReview() {}
};

}  // namespace Brivolt::SDK
