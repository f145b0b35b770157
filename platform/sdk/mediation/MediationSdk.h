#pragma once
// The ad-mediation client library as the game sees it: the operations and events it relies on
// (banner at a position with a background colour, interstitials, rewarded ads, user id, the
// built-in debugger). A phone build puts a bridge to the real library behind this interface;
// here the simulated ad network (SimulatedAdNetwork.h) answers.
//
// Events reach every registered listener on the main thread, in registration order, never from
// inside the operation that caused them (the earliest is the next frame). Adding or removing a
// listener during an event takes effect from the next event.
#include <string>
#include <vector>

#include "platform/engine/math/Color.h"

namespace Brivolt::SDK {

enum class AdFormat { BANNER, INTERSTITIAL, REWARDED };
enum class BannerPosition { BOTTOM_CENTER, TOP_CENTER };

const char* AdFormatName(AdFormat format);

class IMediationListener {
 public:
  virtual ~IMediationListener() = default;
  virtual void OnSdkInitialized() {}
  virtual void OnBannerLoaded(const std::string& /*unit*/) {}
  virtual void OnBannerLoadFailed(const std::string& /*unit*/, int /*errorCode*/) {}
  virtual void OnBannerClicked(const std::string& /*unit*/) {}
  virtual void OnInterstitialLoaded(const std::string& /*unit*/) {}
  virtual void OnInterstitialLoadFailed(const std::string& /*unit*/, int /*errorCode*/) {}
  virtual void OnInterstitialDisplayed(const std::string& /*unit*/) {}
  virtual void OnInterstitialClicked(const std::string& /*unit*/) {}
  virtual void OnInterstitialHidden(const std::string& /*unit*/) {}
  virtual void OnInterstitialDisplayFailed(const std::string& /*unit*/, int /*errorCode*/) {}
  virtual void OnRewardedLoaded(const std::string& /*unit*/) {}
  virtual void OnRewardedLoadFailed(const std::string& /*unit*/, int /*errorCode*/) {}
  virtual void OnRewardedDisplayed(const std::string& /*unit*/) {}
  virtual void OnRewardedClicked(const std::string& /*unit*/) {}
  virtual void OnRewardedHidden(const std::string& /*unit*/) {}
  virtual void OnRewardedDisplayFailed(const std::string& /*unit*/, int /*errorCode*/) {}
  virtual void OnRewardReceived(const std::string& /*unit*/, const std::string& /*label*/, int /*amount*/) {}
};

class IMediationSdk {
 public:
  virtual ~IMediationSdk() = default;

  virtual void AddListener(IMediationListener* listener) = 0;
  virtual void RemoveListener(IMediationListener* listener) = 0;

  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;
  virtual void SetUserId(const std::string& userId) = 0;

  virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(const std::string& unit, engine::Color color) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;

  virtual void LoadInterstitial(const std::string& unit) = 0;
  virtual bool IsInterstitialReady(const std::string& unit) const = 0;
  virtual void ShowInterstitial(const std::string& unit) = 0;

  virtual void LoadRewardedAd(const std::string& unit) = 0;
  virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
  virtual void ShowRewardedAd(const std::string& unit) = 0;

  // Opens the library's own debugger screen (units and their state).
  virtual void ShowMediationDebugger() = 0;
};

// The library in use: the simulated ad network unless one was set.
IMediationSdk& Mediation();
// Null restores the simulated network. The caller keeps ownership.
void SetMediation(IMediationSdk* sdk);

}  // namespace Brivolt::SDK
