#pragma once
// The game's single door to advertising: a bottom banner, interstitials between levels and
// rewarded videos for skipping, over the mediation library (platform/sdk/mediation). Around the
// library it adds retry pacing after load failures, the minimum interval between interstitials,
// the skip of one interstitial after each rewarded video, waiting sequences that turn the
// library's events into exactly one callback per request, tracking events for every ad step, and
// listeners told when a rewarded video has loaded.
//
// One instance for the process (persistent singleton). Main thread only. Callbacks:
// - ShowInterstitial's closed callback runs once: at once when nothing is shown (not
//   initialised, nothing loaded, too soon, or skipped after a rewarded video), else after the
//   interstitial is hidden or failed to display. A request while one is on screen is ignored.
// - ShowRewardedVideo: when a video is shown, the closed callback runs once it is hidden, then the
//   outcome callback once with true (reward earned) or false (display failed, or hidden without a
//   reward and none arrived within REWARD_GRACE_SECONDS); the next video is then loaded. When
//   none is ready only the closed callback runs, at once. A request while one shows is ignored.
// - Rewarded-loaded listeners run in registration order at every rewarded load; a listener
//   added or removed during that walk takes effect from the next load.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/common/Singleton.h"
#include "framework/events/Channels.h"
#include "platform/engine/math/Color.h"
#include "platform/sdk/mediation/MediationSdk.h"
#include "services/config/GameConfig.h"

namespace Brivolt {

class MaxMediation : public Utilities::SingletonPersistent<MaxMediation>, public SDK::IMediationListener {
 public:
  // How long a rewarded video hidden without a reward waits for a late reward before ending.
  static constexpr float REWARD_GRACE_SECONDS = 1.0f;

  struct RewardedLoadedListener {
    const void* owner = nullptr;
    std::string handler;  // the handler's name within its owner
    std::function<void()> action;
  };

  std::shared_ptr<BoolEvent> LoadingEvent;
  AdsFrequencyDef AdsFrequency{};
  engine::Color bannerBackground{0.4627451f, 0.85882354f, 0.88235295f, 1.0f};
  bool isShowVideoRewarded = false;
  std::string bannerAdUnit, interstitialAdUnit, rewardedVideoAdUnit;
  bool isInitialize = false;
  bool isAppPaused = false;
  bool shouldShowBanner = true;
  bool isBannerLoaded = false, isBannerSetup = false;
  int32_t bannerRetryCount = 0;
  std::function<void()> InterstitialClosedCallback;
  int64_t InterSeenTime = 0;  // UTC milliseconds of the game clock
  bool isInterstitialSetup = false, isInterstitialLoaded = false, isShowingInterstitial = false;
  int32_t interstitalRetryCount = 0;
  int32_t rvRetryCount = 0;
  bool isRewardedVideoSetup = false, isRewardedVideoShowing = false;
  std::vector<RewardedLoadedListener> rewardedVideoLoadedCallback;
  bool isRewardedCallbackReturn = false, isRewardedFailedToDisplay = false;
  bool isRewardedHidden = false;
  std::function<void(bool)> rewardedVideoCallback;
  std::function<void()> rewardedVideoClosedCallback;

  void Initialize(const std::string& key);
  void SetUserID(const std::string& id);
  // An absent record is ignored; zeros of NumOfRetry, WaitingTime and RetryTime become 3, 2, 2.
  void SetAdsFrequency(const std::optional<AdsFrequencyDef>& def);

  void ShowBanner();
  void HideBanner();
  bool IsBannerReady() const { return isBannerLoaded; }
  void ShowInterstitial(std::function<void()> callbackClosed = nullptr);
  bool IsRewardedVideoReady() const;
  void ShowRewardedVideo(std::function<void(bool)> rewardedCallback = nullptr,
                         std::function<void()> closedCallback = nullptr);
  // Adds the listener unless one with the same owner and handler is registered.
  void RegisterRewardedLoadedCallback(const void* owner, const std::string& handler, std::function<void()> action);
  void UnRegisterRewardedLoadedCallback(const void* owner, const std::string& handler);
  int32_t GetInterstitialTime() const { return _interstitialTime; }
  // The mediation library's own debugger (the debug console's "show_mediation").
  void ShowMediation();

  // Frequency gate: more than AdsFrequency.Interstitial seconds since InterSeenTime.
  bool IsInterstitialDue() const;

  // SDK events (main thread).
  void OnSdkInitialized() override;
  void OnBannerLoaded(const std::string& unit) override;
  void OnBannerLoadFailed(const std::string& unit, int errorCode) override;
  void OnBannerClicked(const std::string& unit) override;
  void OnInterstitialLoaded(const std::string& unit) override;
  void OnInterstitialLoadFailed(const std::string& unit, int errorCode) override;
  void OnInterstitialDisplayed(const std::string& unit) override;
  void OnInterstitialClicked(const std::string& unit) override;
  void OnInterstitialHidden(const std::string& unit) override;
  void OnInterstitialDisplayFailed(const std::string& unit, int errorCode) override;
  void OnRewardedLoaded(const std::string& unit) override;
  void OnRewardedLoadFailed(const std::string& unit, int errorCode) override;
  void OnRewardedDisplayed(const std::string& unit) override;
  void OnRewardedClicked(const std::string& unit) override;
  void OnRewardedHidden(const std::string& unit) override;
  void OnRewardedDisplayFailed(const std::string& unit, int errorCode) override;
  void OnRewardReceived(const std::string& unit, const std::string& label, int amount) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void SetupBanner();
  void LoadBanner();
  void SetupInterstitial();
  void LoadInterstitial();
  void SetupRewardedVideo();
  void LoadRewardedVideo();
  // Step 1-2 of the pacing: the wait before the next load of a format.
  float NextRetryWait(int32_t& counter, bool banner) const;
  engine::Coroutine InterstitialWaiting();
  engine::Coroutine RewardedWaiting();

  int32_t _interstitialTime = 0;
  bool listening = false;
  engine::SequenceHandle interstitialSequence;
  engine::SequenceHandle rewardedSequence;
};

}  // namespace Brivolt
