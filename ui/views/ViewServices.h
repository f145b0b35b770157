#pragma once
// What the views ask of the services around them, as replaceable actions: start-up binds them
// to the tracking manager, the cross-promotion manager and the platform's link opener; tests
// script them. Until bound they log what they would do.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

struct ViewServices {
  // Tracking event (name, value; "" for none).
  std::function<void(const std::string&, const std::string&)> SendEvent;
  // A web link in the system browser.
  std::function<void(const std::string&)> OpenURL;
  // The application's own page in the store.
  std::function<void()> OpenStorePage;
  // Fills a cross-promotion button; native ads may take it only when allowed.
  std::function<void(engine::GameObject* button, bool allowNativeAds)> UpdateCrossPromoButton;
  std::function<void()> ClearActiveNativeAd;
  // The community chat link of the settings screen.
  std::function<std::string()> CommunityLink;
  // "v{0}({1})": build version and number.
  std::function<std::string()> BuildVersion;
  std::function<std::string()> BuildNumber;

  // Ads between and instead of levels. The closed action runs once: at once when no interstitial
  // is shown, else when it closes (a request while one is on screen is dropped, its action never runs).
  std::function<void(std::function<void()> closed)> ShowInterstitial;
  // The result action gets true when the player earned the reward.
  std::function<void(std::function<void(bool)> result)> ShowRewardedVideo;
  std::function<bool()> IsRewardedVideoReady;
  // An action run whenever a rewarded video becomes ready; the token unregisters it.
  std::function<int(std::function<void()> loaded)> RegisterRewardedLoadedCallback;
  std::function<void(int token)> UnRegisterRewardedLoadedCallback;
  // The store's version check: still running, found a newer build, forget the finding.
  std::function<bool()> IsCheckingNewVersion;
  std::function<bool()> HasNewBuildVersion;
  std::function<void()> ResetVersionChecker;

  static ViewServices& Current();
  // Back to the logging defaults (tests).
  static void Reset();
};
