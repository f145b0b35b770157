/*
 * Simulates an ad library: operations are recorded, change per-unit state and set SdkTimers whose
 * callbacks report the outcome to the listeners. Load results come from queued scripts first, then
 * from the knobs and a seeded random generator. An interstitial or rewarded unit goes from loading
 * to loaded, and Show uses that load up. One full-screen ad at a time is held in the showing
 * record, while the banner on screen is derived from its unit's state. The epoch, load generations
 * and show ids let late timers notice that they no longer apply.
 */
#include "platform/sdk/mediation/SimulatedAdNetwork.h"

#include <algorithm>

#include "platform/engine/app/Application.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/world/World.h"

namespace Brivolt::SDK {
namespace {

IMediationSdk* current = nullptr;

// Call times use the same unscaled clock as SdkTimers, so recorded times can be compared with the
// configured delays. Without a world they are 0.
double Now() {
  engine::World* world = engine::World::Current();
  return world ? world->time().unscaledTime : 0.0;
}

}  // namespace

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::BANNER:
      return "Banner";
    case AdFormat::INTERSTITIAL:
      return "Interstitial";
    case AdFormat::REWARDED:
      return "Rewarded";
  }
  return "?";
}

// Looked up on each call; a caller that keeps the reference stays with the old library after
// SetMediation.
IMediationSdk& Mediation() { return current ? *current : SimulatedAdNetwork::Instance(); }
void SetMediation(IMediationSdk* sdk) { current = sdk; }

SimulatedAdNetwork& SimulatedAdNetwork::Instance() {
  static SimulatedAdNetwork network;
  return network;
}

// Drops the listeners too, so they must register again, and sends no hidden event for an ad that
// was on screen. The presenter stays attached.
void SimulatedAdNetwork::Reset(AdNetworkKnobs newKnobs) {
  if (showing.active && presenter) presenter->HideFullScreen();
  if (presenter) presenter->HideBanner();
  knobs = std::move(newKnobs);
  // Reseeding makes the same sequence of unscripted loads give the same fills after each reset.
  random.seed(knobs.seed);
  for (auto& q : loadScripts) q.clear();
  for (auto& q : showScripts) q.clear();
  units.clear();
  loadGeneration.clear();
  listeners.clear();
  calls.clear();
  sdkKey.clear();
  userId.clear();
  bannerUnit.clear();
  initializing = initialized = false;
  // Pending timers are not cancelled; they compare their saved epoch and return. This is needed
  // beside the load generations, which were just cleared and could match again. The show id
  // counter is not restarted, so old reward and close timers cannot match a new ad.
  ++epoch;
  showing = {};
}

void SimulatedAdNetwork::Record(const char* operation, const std::string& unit) {
  calls.push_back({Now(), operation, unit});
}

std::vector<double> SimulatedAdNetwork::CallTimes(const std::string& operation) const {
  std::vector<double> out;
  for (const Call& c : calls)
    if (c.operation == operation) out.push_back(c.time);
  return out;
}

// Creates the entry on first use, so even hiding an unknown banner adds a unit to the list.
// FindUnit is the lookup for queries that must not do so.
AdUnitState& SimulatedAdNetwork::Unit(AdFormat format, const std::string& unit) {
  AdUnitState& state = units[{Index(format), unit}];
  state.format = format;
  state.unit = unit;
  return state;
}

const AdUnitState* SimulatedAdNetwork::FindUnit(AdFormat format, const std::string& unit) const {
  auto it = units.find({Index(format), unit});
  return it == units.end() ? nullptr : &it->second;
}

std::vector<AdUnitState> SimulatedAdNetwork::Units() const {
  std::vector<AdUnitState> out;
  for (const auto& [key, state] : units) out.push_back(state);
  return out;
}

template <class F>
void SimulatedAdNetwork::Emit(F&& call) {
  const std::vector<IMediationListener*> snapshot = listeners;  // a listener may (un)register
  for (IMediationListener* l : snapshot)
    if (std::find(listeners.begin(), listeners.end(), l) != listeners.end()) call(*l);
}

void SimulatedAdNetwork::AddListener(IMediationListener* listener) {
  if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
    listeners.push_back(listener);
}

void SimulatedAdNetwork::RemoveListener(IMediationListener* listener) {
  listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

// Presenter calls for hiding need only a presenter; this stricter test guards the ones that put an
// ad up.
bool SimulatedAdNetwork::HasScreen() const {
  return presenter && engine::Application::runMode() != engine::RunMode::HEADLESS;
}

bool SimulatedAdNetwork::HasPlayer() const {
  return HasScreen() && engine::Application::runMode() == engine::RunMode::WINDOW;
}

void SimulatedAdNetwork::SetSdkKey(const std::string& key) {
  Record("SetSdkKey", {});
  sdkKey = key;
}

void SimulatedAdNetwork::InitializeSdk() {
  Record("InitializeSdk", {});
  // A repeated call is recorded but starts no second timer, so listeners get one initialised event
  // per epoch.
  if (initializing || initialized) return;
  initializing = true;
  const std::uint64_t life = epoch;
  SdkTimers::After(knobs.initDelay, [this, life] {
    if (life != epoch) return;
    initializing = false;
    initialized = true;
    Emit([](IMediationListener& l) { l.OnSdkInitialized(); });
  });
}

void SimulatedAdNetwork::SetUserId(const std::string& id) {
  Record("SetUserId", id);
  userId = id;
}

void SimulatedAdNetwork::Load(AdFormat format, const std::string& unit) {
  AdUnitState& state = Unit(format, unit);
  // The check comes before the script is taken, so an ignored request does not use up a queued
  // result.
  if (state.loading) return;  // one load at a time per unit, as the real library
  state.loading = true;
  LoadScript script;
  auto& queue = loadScripts[Index(format)];
  if (!queue.empty()) {
    script = queue.front();
    queue.pop_front();
  } else {
    // The draw lies in [0, 1), so a fillRate of 1 always fills and 0 never does; at 0.7 a draw of
    // 0.65 fills and 0.7 does not. Scripted loads make no draw.
    script.fill = std::uniform_real_distribution<double>(0.0, 1.0)(random) < knobs.fillRate;
    script.errorCode = knobs.loadErrorCode;
  }
  // A negative script delay selects the knob's value; 0 is a real delay and answers in the next
  // frame.
  const double delay = script.delay >= 0 ? script.delay : knobs.loadDelay;
  const std::uint64_t life = epoch;
  const std::uint64_t generation = loadGeneration[{Index(format), unit}];
  SdkTimers::After(delay, [this, life, generation, format, unit, script] {
    if (life != epoch || generation != loadGeneration[{Index(format), unit}]) return;
    AdUnitState& s = Unit(format, unit);
    // Cleared before the event goes out, so a listener can start the next load from inside its
    // callback.
    s.loading = false;
    ++s.loads;
    if (!script.fill) {
      ++s.failures;
      s.loaded = false;
      const int code = script.errorCode;
      Emit([&](IMediationListener& l) {
        if (format == AdFormat::BANNER)
          l.OnBannerLoadFailed(unit, code);
        else if (format == AdFormat::INTERSTITIAL)
          l.OnInterstitialLoadFailed(unit, code);
        else
          l.OnRewardedLoadFailed(unit, code);
      });
      return;
    }
    s.loaded = true;
    // Updated before the event, so the presenter is already current when listeners hear of the
    // load.
    if (format == AdFormat::BANNER) RefreshBanner();
    Emit([&](IMediationListener& l) {
      if (format == AdFormat::BANNER)
        l.OnBannerLoaded(unit);
      else if (format == AdFormat::INTERSTITIAL)
        l.OnInterstitialLoaded(unit);
      else
        l.OnRewardedLoaded(unit);
    });
  });
}

void SimulatedAdNetwork::CreateBanner(const std::string& unit, BannerPosition position) {
  Record("CreateBanner", unit);
  if (!bannerUnit.empty() && bannerUnit != unit) units.erase({Index(AdFormat::BANNER), bannerUnit});
  bannerUnit = unit;
  bannerPosition = position;
  AdUnitState& state = Unit(AdFormat::BANNER, unit);
  // Clearing loading lets the Load below start even if an earlier request for this unit is still
  // waiting. Without it Load would return early, and the raised generation would discard the only
  // answer due.
  state.loaded = false;
  state.loading = false;
  ++loadGeneration[{Index(AdFormat::BANNER), unit}];  // a new banner drops the old one's answer
  Load(AdFormat::BANNER, unit);
}

void SimulatedAdNetwork::SetBannerBackgroundColor(const std::string& unit, engine::Color color) {
  Record("SetBannerBackgroundColor", unit);
  Unit(AdFormat::BANNER, unit).background = color;
  RefreshBanner();
}

void SimulatedAdNetwork::ShowBanner(const std::string& unit) {
  Record("ShowBanner", unit);
  // May come before the load finishes: the wish is stored, and the load's answer calls
  // RefreshBanner to put the banner up.
  Unit(AdFormat::BANNER, unit).showing = true;
  RefreshBanner();
}

void SimulatedAdNetwork::HideBanner(const std::string& unit) {
  Record("HideBanner", unit);
  Unit(AdFormat::BANNER, unit).showing = false;
  RefreshBanner();
}

// Judged from state alone, without a presenter, so it also holds in headless runs.
bool SimulatedAdNetwork::IsBannerVisible() const {
  const AdUnitState* s = FindUnit(AdFormat::BANNER, bannerUnit);
  return s && s->loaded && s->showing;
}

// Works out the whole banner from current state instead of tracking changes, so repeated calls do
// no harm. Code that changes loaded, showing or the background has to call it for the presenter to
// follow.
void SimulatedAdNetwork::RefreshBanner() {
  if (!presenter) return;
  const AdUnitState* s = FindUnit(AdFormat::BANNER, bannerUnit);
  if (s && s->loaded && s->showing && HasScreen())
    presenter->ShowBanner(bannerUnit, s->background, bannerPosition);
  else
    presenter->HideBanner();
}

void SimulatedAdNetwork::LoadInterstitial(const std::string& unit) {
  Record("LoadInterstitial", unit);
  Load(AdFormat::INTERSTITIAL, unit);
}

bool SimulatedAdNetwork::IsInterstitialReady(const std::string& unit) const {
  const AdUnitState* s = FindUnit(AdFormat::INTERSTITIAL, unit);
  return s && s->loaded;
}

void SimulatedAdNetwork::ShowInterstitial(const std::string& unit) {
  Record("ShowInterstitial", unit);
  Show(AdFormat::INTERSTITIAL, unit);
}

void SimulatedAdNetwork::LoadRewardedAd(const std::string& unit) {
  Record("LoadRewardedAd", unit);
  Load(AdFormat::REWARDED, unit);
}

bool SimulatedAdNetwork::IsRewardedAdReady(const std::string& unit) const {
  const AdUnitState* s = FindUnit(AdFormat::REWARDED, unit);
  return s && s->loaded;
}

void SimulatedAdNetwork::ShowRewardedAd(const std::string& unit) {
  Record("ShowRewardedAd", unit);
  Show(AdFormat::REWARDED, unit);
}

// Takes the next script, settles whether the ad can be shown, then queues the events. A failure is
// reported by timer in the next frame, never from inside this call.
void SimulatedAdNetwork::Show(AdFormat format, const std::string& unit) {
  ShowScript script;
  auto& queue = showScripts[Index(format)];
  if (!queue.empty()) {
    script = queue.front();
    queue.pop_front();
  }
  AdUnitState& state = Unit(format, unit);
  int failure = script.displayErrorCode ? script.displayErrorCode : knobs.displayErrorCode;
  // Not being loaded overrides any scripted or configured display error. With a script code of 5
  // and a loaded unit the failure is 5; if the unit is not loaded it is notReadyErrorCode. Zero
  // means success here, so that knob must not be zero.
  if (!state.loaded) failure = knobs.notReadyErrorCode;
  if (showing.active && !failure) failure = knobs.notReadyErrorCode;  // one full-screen ad at a time
  // Each attempt uses up the load, failed ones included, so the unit must be loaded again before
  // the next show.
  state.loaded = false;
  const std::uint64_t life = epoch;
  if (failure) {
    SdkTimers::After(0.0, [this, life, format, unit, failure] {
      if (life != epoch) return;
      Emit([&](IMediationListener& l) {
        if (format == AdFormat::INTERSTITIAL)
          l.OnInterstitialDisplayFailed(unit, failure);
        else
          l.OnRewardedDisplayFailed(unit, failure);
      });
    });
    return;
  }
  state.showing = true;
  showing = {};
  showing.active = true;
  showing.format = format;
  showing.unit = unit;
  // Reward and close timers keep this id, so one left from an earlier ad cannot act on a later
  // one.
  showing.id = nextShowId++;
  const std::uint64_t id = showing.id;
  // Set before the reward and close timers, so on equal deadlines the displayed event still goes
  // out first.
  SdkTimers::After(0.0, [this, life, format, unit] {
    if (life != epoch) return;
    Emit([&](IMediationListener& l) {
      if (format == AdFormat::INTERSTITIAL)
        l.OnInterstitialDisplayed(unit);
      else
        l.OnRewardedDisplayed(unit);
    });
  });
  if (format == AdFormat::REWARDED) {
    // Set before the close timer, so the reward wins a tie: with adSeconds 5, closing after 5
    // seconds still pays, while closing after 3 cancels the reward.
    showing.rewardTimer = SdkTimers::After(knobs.adSeconds, [this, id, unit] {
      if (!showing.active || showing.id != id) return;
      showing.rewardTimer = 0;
      const std::string label = knobs.rewardLabel;
      const int amount = knobs.rewardAmount;
      Emit([&](IMediationListener& l) { l.OnRewardReceived(unit, label, amount); });
    });
  }
  if (HasScreen()) presenter->ShowFullScreen(format, unit, knobs.adSeconds);
  const double closeAfter =
      script.closeAfter > -1.5 ? script.closeAfter : (HasPlayer() ? -1.0 : knobs.autoCloseSeconds);
  if (closeAfter >= 0) {
    showing.closeTimer = SdkTimers::After(closeAfter, [this, id] {
      if (showing.active && showing.id == id) CloseShowingAd();
    });
  }
}

bool SimulatedAdNetwork::CloseShowingAd() {
  if (!showing.active) return false;
  Record("CloseShowingAd", showing.unit);
  // Either timer may already have fired, this call often coming from the close timer itself;
  // Cancel ignores such ids.
  SdkTimers::Cancel(showing.rewardTimer);
  SdkTimers::Cancel(showing.closeTimer);
  // Copied out because the record is cleared below, while the hidden event still needs both. By
  // the time that event arrives no ad is active, so a listener may show the next one at once.
  const AdFormat format = showing.format;
  const std::string unit = showing.unit;
  Unit(format, unit).showing = false;
  showing = {};
  if (presenter) presenter->HideFullScreen();
  const std::uint64_t life = epoch;
  SdkTimers::After(0.0, [this, life, format, unit] {
    if (life != epoch) return;
    Emit([&](IMediationListener& l) {
      if (format == AdFormat::INTERSTITIAL)
        l.OnInterstitialHidden(unit);
      else
        l.OnRewardedHidden(unit);
    });
  });
  return true;
}

bool SimulatedAdNetwork::ClickShowingAd() {
  if (!showing.active) return false;
  Record("ClickShowingAd", showing.unit);
  const AdFormat format = showing.format;
  // The event goes out immediately, and a listener may close the ad and clear the record; the copy
  // keeps the name valid for the remaining listeners.
  const std::string unit = showing.unit;
  Emit([&](IMediationListener& l) {
    if (format == AdFormat::INTERSTITIAL)
      l.OnInterstitialClicked(unit);
    else
      l.OnRewardedClicked(unit);
  });
  return true;
}

bool SimulatedAdNetwork::ClickBanner() {
  if (!IsBannerVisible()) return false;
  Record("ClickBanner", bannerUnit);
  // Copied for the same reason: a listener may create another banner and change bannerUnit during
  // the event.
  const std::string unit = bannerUnit;
  Emit([&](IMediationListener& l) { l.OnBannerClicked(unit); });
  return true;
}

void SimulatedAdNetwork::ShowMediationDebugger() {
  Record("ShowMediationDebugger", {});
  engine::Log::Important("[Max Mediation] debugger: " + std::to_string(units.size()) + " units, " +
                         (initialized ? "initialised" : "not initialised"));
  // The presenter gets a copy of the unit states as they are now, so later changes do not reach it
  // through this list.
  if (presenter) presenter->ShowDebugger(Units(), initialized);
}

}  // namespace Brivolt::SDK
