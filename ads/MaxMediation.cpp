/*
 * Event handlers mostly record what the library reports in flags, and two coroutines watch those
 * flags frame by frame to run the callbacks of whoever asked for an ad. Initialize comes first: it
 * registers this object as listener, and the "initialised" event then starts the first load of
 * each format. A failed load is repeated through Invoke after the wait NextRetryWait picks. After
 * an interstitial or a rewarded video, its coroutine requests the next one as its last step.
 */
#include "ads/MaxMediation.h"

#include <algorithm>

#include "ads/AdsTracking.h"
#include "framework/common/Logger.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/time/Time.h"
#include "services/common/Settings.h"

namespace Brivolt {
namespace {

constexpr std::string_view TAG = "[Max Mediation]";
constexpr std::string_view TAG_BANNER = "[Max Mediation Banner]";
constexpr std::string_view TAG_INTERSTITIAL = "[Max Mediation Interstitial]";
constexpr std::string_view TAG_RV = "[Max Mediation RV]";

SDK::IMediationSdk& Sdk() { return SDK::Mediation(); }

bool IsUnitId(const std::string& id) {
  return id.size() == 16 &&
         std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

void MaxMediation::Awake() {
  SingletonPersistent::Awake();
  // An instance that is not the registered one stops here, before it reads any settings.
  if (!IsRegisteredInstance()) return;
  InterSeenTime = engine::Time::UtcNowMilliseconds();
  const Settings& settings = Settings::Current();
  // An id set before Awake takes precedence over the settings.
  if (bannerAdUnit.empty()) bannerAdUnit = settings.GetString("adUnitIdBanner");
  if (interstitialAdUnit.empty()) interstitialAdUnit = settings.GetString("adUnitIdInterstitial");
  if (rewardedVideoAdUnit.empty()) rewardedVideoAdUnit = settings.GetString("adUnitIdRewarded");
  // A malformed or empty id only causes a warning; it is still used for loading.
  for (const std::string* unit : {&bannerAdUnit, &interstitialAdUnit, &rewardedVideoAdUnit})
    if (!IsUnitId(*unit)) Logger::Warning("an ad-unit id setting is not 16 lower-case hexadecimal characters", TAG);
}

void MaxMediation::OnDestroy() {
  // The library must not keep a listener that is being destroyed. The flag skips this when
  // Initialize never ran.
  if (listening) Sdk().RemoveListener(this);
  listening = false;
}

void MaxMediation::Initialize(const std::string& key) {
  // Registered before InitializeSdk, so an event raised during that call is not missed. The flag
  // keeps a second Initialize from adding the listener twice.
  if (!listening) Sdk().AddListener(this);  // the "initialised" event and, later, every format's
  listening = true;
  Sdk().SetSdkKey(key);
  Sdk().InitializeSdk();
}

void MaxMediation::SetUserID(const std::string& id) { Sdk().SetUserId(id); }

void MaxMediation::SetAdsFrequency(const std::optional<AdsFrequencyDef>& def) {
  if (!def) return;
  AdsFrequency = *def;
  // Only exact zeros are replaced. Interstitial keeps a zero, which makes an interstitial due as
  // soon as any time has passed.
  if (AdsFrequency.NumOfRetry == 0) AdsFrequency.NumOfRetry = 3;
  if (AdsFrequency.WaitingTime == 0) AdsFrequency.WaitingTime = 2;
  if (AdsFrequency.RetryTime == 0) AdsFrequency.RetryTime = 2;
}

void MaxMediation::OnSdkInitialized() {
  engine::Log::Important("MAX SDK Initialized");
  SetupBanner();
  SetupInterstitial();
  SetupRewardedVideo();
  // Until this is set, ShowInterstitial shows nothing and runs its callback at once. Should the
  // event come again, the set-up flags keep the first loads from being repeated.
  isInitialize = true;
}

// Gives RetryTime for a run of quick retries, then WaitingTime once, and starts over. With
// NumOfRetry 3, banner failures 1 and 2 wait RetryTime and the 3rd waits WaitingTime; for the
// other formats failures 1 to 3 are quick and the 4th waits WaitingTime. The caller's counter is
// changed, so each format keeps its own.
float MaxMediation::NextRetryWait(int32_t& counter, bool banner) const {
  ++counter;
  const bool quick = banner ? counter < AdsFrequency.NumOfRetry : counter <= AdsFrequency.NumOfRetry;
  if (quick) return static_cast<float>(AdsFrequency.RetryTime);
  counter = 0;
  return static_cast<float>(AdsFrequency.WaitingTime);
}

// ---- banner ----

void MaxMediation::SetupBanner() {
  if (isBannerSetup) return;
  isBannerSetup = true;
  LoadBanner();
}

void MaxMediation::LoadBanner() {
  Sdk().CreateBanner(bannerAdUnit, SDK::BannerPosition::BOTTOM_CENTER);
  Sdk().SetBannerBackgroundColor(bannerAdUnit, bannerBackground);
}

void MaxMediation::OnBannerLoaded(const std::string&) {
  Logger::Important("Banner Load", TAG);
  AdsTracking::Record("loaded_banner");
  isBannerLoaded = true;
  // A banner that finishes loading while it is unwanted or the app is paused is hidden explicitly.
  // The wish starts as true, so the first loaded banner appears without a ShowBanner call.
  if (shouldShowBanner && !isAppPaused)
    ShowBanner();
  else
    Sdk().HideBanner(bannerAdUnit);
}

void MaxMediation::OnBannerLoadFailed(const std::string&, int errorCode) {
  Logger::Error("Failed to load with error code: " + std::to_string(errorCode), TAG_BANNER);
  Invoke([this] { LoadBanner(); }, NextRetryWait(bannerRetryCount, true));
}

void MaxMediation::OnBannerClicked(const std::string&) {
  Logger::Important("Banner Clicked", TAG);
  AdsTracking::Record("clicked_banner");
}

void MaxMediation::ShowBanner() {
  if (isBannerLoaded && !isAppPaused) Sdk().ShowBanner(bannerAdUnit);
  // The wish is stored even if nothing can be shown yet; OnBannerLoaded or the return from pause
  // acts on it later.
  shouldShowBanner = true;
}

void MaxMediation::HideBanner() {
  shouldShowBanner = false;
  Sdk().HideBanner(bannerAdUnit);
}

void MaxMediation::OnApplicationPause(bool paused) {
  // Set before ShowBanner below, which checks it. The pause leaves shouldShowBanner alone, so a
  // resume brings back only a banner that was wanted.
  isAppPaused = paused;
  if (!shouldShowBanner) return;
  if (paused)
    Sdk().HideBanner(bannerAdUnit);
  else
    ShowBanner();
}

// ---- interstitial ----

void MaxMediation::SetupInterstitial() {
  if (isInterstitialSetup) return;
  isInterstitialSetup = true;
  LoadInterstitial();
  // Restarts the interval, so the first interstitial is held back from this moment and not from
  // Awake.
  InterSeenTime = engine::Time::UtcNowMilliseconds();
}

void MaxMediation::LoadInterstitial() {
  Logger::Important("[Max Mediation]Request Load Interstitial", "[Brivolt]");
  Sdk().LoadInterstitial(interstitialAdUnit);
}

void MaxMediation::OnInterstitialLoaded(const std::string&) {
  Logger::Important("Interstitial Loaded and Ready", TAG);
  AdsTracking::Record("loaded_interstitial");
  isInterstitialLoaded = true;
}

void MaxMediation::OnInterstitialLoadFailed(const std::string&, int errorCode) {
  Logger::Error("Failed to loaded with error code: " + std::to_string(errorCode), TAG_INTERSTITIAL);
  Invoke([this] { LoadInterstitial(); }, NextRetryWait(interstitalRetryCount, false));
}

void MaxMediation::OnInterstitialDisplayed(const std::string&) {
  Logger::Important("OnInterstitialDisplayedEvent", TAG);
  AdsTracking::Record("impression_interstitial");
}

void MaxMediation::OnInterstitialClicked(const std::string&) {
  Logger::Important("Interstitial Clicked", TAG);
  AdsTracking::Record("clicked_interstitial");
}

void MaxMediation::OnInterstitialHidden(const std::string&) {
  AdsTracking::Record("closed_interstitial");
  Logger::Important("[Max Mediation]InterstitialAdClosed", "[Brivolt]");
  // Releases InterstitialWaiting, which then runs the closed callback.
  isShowingInterstitial = false;
}

void MaxMediation::OnInterstitialDisplayFailed(const std::string&, int errorCode) {
  Logger::Error("Failed to display with error code:" + std::to_string(errorCode), TAG_INTERSTITIAL);
  // Ends the wait just as a normal close does, so the callback still runs and the interval
  // restarts.
  isShowingInterstitial = false;
}

bool MaxMediation::IsInterstitialDue() const {
  // The difference is taken in whole milliseconds before the conversion to float, which could not
  // hold a full UTC time exactly. The comparison is strict: with Interstitial at 30, 30000 ms is
  // not yet due and 30001 ms is.
  const float elapsed = static_cast<float>(engine::Time::UtcNowMilliseconds() - InterSeenTime) / 1000.0f;
  return elapsed > static_cast<float>(AdsFrequency.Interstitial);
}

void MaxMediation::ShowInterstitial(std::function<void()> callbackClosed) {
  if (isShowingInterstitial) return;
  if (isInitialize) {
    // Checked before loading and interval, so the skip is used up even if no interstitial could
    // have been shown.
    if (isShowVideoRewarded) {
      isShowVideoRewarded = false;  // the player just watched a video: spare them this one
    } else if (isInterstitialLoaded && Sdk().IsInterstitialReady(interstitialAdUnit) && IsInterstitialDue()) {
      isInterstitialLoaded = false;
      // The next load starts with its full run of quick retries.
      interstitalRetryCount = 0;
      InterstitialClosedCallback = std::move(callbackClosed);
      Sdk().ShowInterstitial(interstitialAdUnit);
      isShowingInterstitial = true;
      ++_interstitialTime;
      StopCoroutine(interstitialSequence);
      interstitialSequence = StartCoroutine(InterstitialWaiting());
      return;
    }
  }
  // Reached whenever nothing was shown; the callback then runs inside this call.
  if (callbackClosed) callbackClosed();
}

engine::Coroutine MaxMediation::InterstitialWaiting() {
  while (isShowingInterstitial) co_await engine::NextFrame();
  std::function<void()> callback = std::move(InterstitialClosedCallback);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly. Doing so
  // before the call means the same callback cannot run twice.
  InterstitialClosedCallback = nullptr;
  if (callback) callback();
  // The interval counts from the end of the ad, after the callback, and not from when it was
  // shown.
  InterSeenTime = engine::Time::UtcNowMilliseconds();
  LoadInterstitial();
}

// ---- rewarded video ----

void MaxMediation::SetupRewardedVideo() {
  if (isRewardedVideoSetup) return;
  isRewardedVideoSetup = true;
  LoadRewardedVideo();
}

void MaxMediation::LoadRewardedVideo() { Sdk().LoadRewardedAd(rewardedVideoAdUnit); }

bool MaxMediation::IsRewardedVideoReady() const { return Sdk().IsRewardedAdReady(rewardedVideoAdUnit); }

void MaxMediation::OnRewardedLoaded(const std::string& unit) {
  Logger::Important("RewardedVideoAdLoaded : " + unit, TAG);
  AdsTracking::Record("loaded_rewarded_video");
  // The loop walks a copy because a listener may register or unregister during its call, which
  // would invalidate iteration over the member. A listener removed in the middle of the walk can
  // therefore still be called once more.
  const std::vector<RewardedLoadedListener> snapshot = rewardedVideoLoadedCallback;
  for (const RewardedLoadedListener& l : snapshot)
    if (l.action) l.action();
}

void MaxMediation::OnRewardedLoadFailed(const std::string&, int errorCode) {
  Logger::Error("Failed to loaded with error code: " + std::to_string(errorCode), TAG_RV);
  Invoke([this] { LoadRewardedVideo(); }, NextRetryWait(rvRetryCount, false));
}

void MaxMediation::OnRewardedDisplayed(const std::string&) {
  // Set on display and not on reward, so a video closed early also spares the player the next
  // interstitial.
  isShowVideoRewarded = true;
  Logger::Important("Rewarded Video Showed", TAG);
  AdsTracking::Record("impression_rewarded_video");
}

void MaxMediation::OnRewardedClicked(const std::string&) {
  Logger::Important("Rewarded Video Clicked", TAG);
  AdsTracking::Record("clicked_rewarded_video");
}

void MaxMediation::OnRewardedHidden(const std::string&) {
  Logger::Important("RewardedVideoAdClosed", TAG);
  AdsTracking::Record("closed_rewarded_video");
  // Ends the first wait in RewardedWaiting; the flag below lets its grace period run out if no
  // reward comes.
  isRewardedVideoShowing = false;
  isRewardedHidden = true;
}

void MaxMediation::OnRewardReceived(const std::string& unit, const std::string&, int) {
  AdsTracking::Record("video_reward_received");
  Logger::Important("RewardedVideoAdRewarded : " + unit, TAG);
  // Only noted here: the reward may arrive before or after the close, and RewardedWaiting reports
  // it in either case.
  isRewardedCallbackReturn = true;
}

void MaxMediation::OnRewardedDisplayFailed(const std::string&, int errorCode) {
  Logger::Important("RewardedVideoAdShowFailed: " + std::to_string(errorCode), TAG);
  isRewardedVideoShowing = false;
  isRewardedFailedToDisplay = true;
}

void MaxMediation::ShowRewardedVideo(std::function<void(bool)> rewardedCallback, std::function<void()> closedCallback) {
  if (isRewardedVideoShowing) return;
  if (!IsRewardedVideoReady()) {
    if (closedCallback) closedCallback();
    return;
  }
  // RewardedWaiting raises the matching false once the outcome has been reported.
  if (LoadingEvent) LoadingEvent->Raise(true);
  rewardedVideoCallback = std::move(rewardedCallback);
  rewardedVideoClosedCallback = std::move(closedCallback);
  isRewardedVideoShowing = true;
  // The outcome flags are cleared before the library is asked to show, so a reward left from the
  // previous video cannot count for this one, and an event raised during the call is not wiped.
  isRewardedCallbackReturn = false;
  isRewardedFailedToDisplay = false;
  isRewardedHidden = false;
  Sdk().ShowRewardedAd(rewardedVideoAdUnit);
  StopCoroutine(rewardedSequence);
  rewardedSequence = StartCoroutine(RewardedWaiting());
}

// Waits twice: first until the video is off the screen, to run the closed callback, then until the
// outcome is known, to run the outcome callback.
engine::Coroutine MaxMediation::RewardedWaiting() {
  while (isRewardedVideoShowing) co_await engine::NextFrame();
  std::function<void()> closed = std::move(rewardedVideoClosedCallback);
  rewardedVideoClosedCallback = nullptr;
  if (closed) closed();
  // Hidden without a reward or a failure: the reward may still trail the close, but not for ever.
  const float graceEnd = engine::Time::unscaledTime() + REWARD_GRACE_SECONDS;
  // A reward or failure already noted ends this wait at once. Otherwise, if the grace period
  // starts at 10.0 s, a reward at 10.6 s still counts, and without one the wait ends at about 11.0
  // s. Unscaled time lets it run out even with game time stopped.
  auto outcomeKnown = [this, graceEnd] {
    return isRewardedCallbackReturn || isRewardedFailedToDisplay ||
           (isRewardedHidden && engine::Time::unscaledTime() >= graceEnd);
  };
  co_await engine::WaitUntil(outcomeKnown);
  // A display failure outweighs a reward if both were noted.
  const bool rewarded = isRewardedCallbackReturn && !isRewardedFailedToDisplay;
  if (!rewarded && !isRewardedFailedToDisplay) Logger::Important("Rewarded video closed without a reward", TAG);
  std::function<void(bool)> outcome = std::move(rewardedVideoCallback);
  rewardedVideoCallback = nullptr;
  if (outcome) outcome(rewarded);
  if (LoadingEvent) LoadingEvent->Raise(false);
  LoadRewardedVideo();
}

// For a pair already registered the first action stays and the new one is discarded.
void MaxMediation::RegisterRewardedLoadedCallback(const void* owner, const std::string& handler,
                                                  std::function<void()> action) {
  for (const RewardedLoadedListener& l : rewardedVideoLoadedCallback)
    if (l.owner == owner && l.handler == handler) return;
  rewardedVideoLoadedCallback.push_back({owner, handler, std::move(action)});
}

// Both owner and handler must match, and an unknown pair changes nothing. The owner pointer is
// only compared, never followed.
void MaxMediation::UnRegisterRewardedLoadedCallback(const void* owner, const std::string& handler) {
  auto& list = rewardedVideoLoadedCallback;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const RewardedLoadedListener& l) { return l.owner == owner && l.handler == handler; }),
             list.end());
}

void MaxMediation::ShowMediation() { Sdk().ShowMediationDebugger(); }

}  // namespace Brivolt
