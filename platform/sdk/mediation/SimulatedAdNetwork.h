#pragma once
// The local stand-in for the ad-mediation library: an ad network that initialises after a short
// delay, fills or fails each load after a delay by its knobs (or by a script a test queues per
// call), shows full-screen ads that the player closes (in a window, through the presenter's card)
// or that close themselves after a set time (headless and offscreen), and reports every event of
// MediationSdk.h. Main thread only; delays run on SdkTimers.
//
// Full-screen ads: Displayed the frame after a successful show; a rewarded ad grants its reward
// (OnRewardReceived) once `adSeconds` have passed while it is still on screen; closing it
// earlier grants nothing. Closing sends Hidden the next frame. A show with nothing loaded, or
// with a display failure set, sends DisplayFailed instead and consumes the loaded ad.
#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/sdk/mediation/MediationSdk.h"
#include "platform/sdk/mediation/SdkTimers.h"

namespace Brivolt::SDK {

struct AdNetworkKnobs {
  double initDelay = 0.5;
  double loadDelay = 1.0;
  double fillRate = 1.0;          // share of loads that fill, 0..1
  int loadErrorCode = 204;        // code of an unfilled load
  int displayErrorCode = 0;       // non-zero: every show fails with this code
  int notReadyErrorCode = -23;    // code of a show with nothing loaded
  double adSeconds = 5.0;         // countdown of a full-screen ad
  double autoCloseSeconds = 5.5;  // without a player: the ad closes itself; < 0 waits for CloseShowingAd
  std::string rewardLabel = "coins";
  int rewardAmount = 1;
  std::uint32_t seed = 1;  // of the fill draws
};

// One queued answer for the next load of a format (overrides the knobs once).
struct LoadScript {
  bool fill = true;
  int errorCode = 204;
  double delay = -1.0;  // < 0: the knob
};

// One queued behaviour for the next show of a format.
struct ShowScript {
  int displayErrorCode = 0;  // non-zero: the show fails with it
  double closeAfter = -2.0;  // -2: the knob; -1: stays until CloseShowingAd; else seconds
};

struct AdUnitState {
  AdFormat format = AdFormat::BANNER;
  std::string unit;
  bool loading = false;
  bool loaded = false;
  bool showing = false;  // full-screen on screen, or banner visible
  int loads = 0;
  int failures = 0;
  engine::Color background{};  // banner only
};

// Draws what the network shows when there is a screen. The card's close button calls
// SimulatedAdNetwork::Instance().CloseShowingAd().
class IAdPresenter {
 public:
  virtual ~IAdPresenter() = default;
  virtual void ShowBanner(const std::string& unit, engine::Color background, BannerPosition position) = 0;
  virtual void HideBanner() = 0;
  virtual void ShowFullScreen(AdFormat format, const std::string& unit, double countdownSeconds) = 0;
  virtual void HideFullScreen() = 0;
  virtual void ShowDebugger(const std::vector<AdUnitState>& units, bool initialized) = 0;
};

class SimulatedAdNetwork final : public IMediationSdk {
 public:
  struct Call {
    double time;  // unscaled seconds of the current world
    std::string operation;
    std::string unit;
  };

  static SimulatedAdNetwork& Instance();

  // Forgets units, scripts, calls, listeners and pending answers, and takes new knobs.
  void Reset(AdNetworkKnobs knobs = {});
  AdNetworkKnobs& Knobs() { return knobs; }
  void ScriptLoad(AdFormat format, LoadScript script) { loadScripts[Index(format)].push_back(script); }
  void ScriptShow(AdFormat format, ShowScript script) { showScripts[Index(format)].push_back(script); }
  // Not owned; null draws nothing.
  void SetPresenter(IAdPresenter* presenter) { this->presenter = presenter; }

  // The player's hands (and the tests'): false when there is nothing to act on.
  bool CloseShowingAd();
  bool ClickShowingAd();
  bool ClickBanner();

  bool IsShowingFullScreen() const { return showing.active; }
  AdFormat ShowingFormat() const { return showing.format; }
  bool IsBannerVisible() const;
  const std::string& SdkKey() const { return sdkKey; }
  const std::string& UserId() const { return userId; }
  std::vector<AdUnitState> Units() const;
  const std::vector<Call>& Calls() const { return calls; }
  // Times of the calls to one operation ("LoadInterstitial", "CreateBanner", ...).
  std::vector<double> CallTimes(const std::string& operation) const;

  void AddListener(IMediationListener* listener) override;
  void RemoveListener(IMediationListener* listener) override;
  void SetSdkKey(const std::string& key) override;
  void InitializeSdk() override;
  bool IsInitialized() const override { return initialized; }
  void SetUserId(const std::string& id) override;
  void CreateBanner(const std::string& unit, BannerPosition position) override;
  void SetBannerBackgroundColor(const std::string& unit, engine::Color color) override;
  void ShowBanner(const std::string& unit) override;
  void HideBanner(const std::string& unit) override;
  void LoadInterstitial(const std::string& unit) override;
  bool IsInterstitialReady(const std::string& unit) const override;
  void ShowInterstitial(const std::string& unit) override;
  void LoadRewardedAd(const std::string& unit) override;
  bool IsRewardedAdReady(const std::string& unit) const override;
  void ShowRewardedAd(const std::string& unit) override;
  void ShowMediationDebugger() override;

 private:
  struct Showing {
    bool active = false;
    AdFormat format = AdFormat::INTERSTITIAL;
    std::string unit;
    std::uint64_t id = 0;
    SdkTimers::TimerId rewardTimer = 0;
    SdkTimers::TimerId closeTimer = 0;
  };

  static int Index(AdFormat format) { return static_cast<int>(format); }
  void Record(const char* operation, const std::string& unit);
  AdUnitState& Unit(AdFormat format, const std::string& unit);
  const AdUnitState* FindUnit(AdFormat format, const std::string& unit) const;
  void Load(AdFormat format, const std::string& unit);
  void Show(AdFormat format, const std::string& unit);
  void RefreshBanner();
  bool HasScreen() const;
  bool HasPlayer() const;
  template <class F>
  void Emit(F&& call);

  AdNetworkKnobs knobs;
  std::mt19937 random{1};
  std::deque<LoadScript> loadScripts[3];
  std::deque<ShowScript> showScripts[3];
  std::map<std::pair<int, std::string>, AdUnitState> units;
  std::map<std::pair<int, std::string>, std::uint64_t> loadGeneration;
  std::vector<IMediationListener*> listeners;
  std::vector<Call> calls;
  std::string sdkKey;
  std::string userId;
  std::string bannerUnit;
  BannerPosition bannerPosition = BannerPosition::BOTTOM_CENTER;
  bool initializing = false;
  bool initialized = false;
  std::uint64_t epoch = 0;  // bumped by Reset so answers of a former life are dropped
  std::uint64_t nextShowId = 1;
  Showing showing;
  IAdPresenter* presenter = nullptr;
};

}  // namespace Brivolt::SDK
