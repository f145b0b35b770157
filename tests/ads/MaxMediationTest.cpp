// Ad mediation over the simulated ad network, on the stepped clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdQualityMonitor.h"
#include "ads/AdsTracking.h"
#include "ads/MaxMediation.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/sdk/adquality/AdQualitySdk.h"
#include "platform/sdk/mediation/SimulatedAdNetwork.h"

namespace {

using Brivolt::MaxMediation;
using Brivolt::SDK::AdFormat;
using Brivolt::SDK::LoadScript;
using Brivolt::SDK::ShowScript;
using Brivolt::SDK::SimulatedAdNetwork;

// Unit of the timing tolerance. The retry test allows three of these, 0.05 s, around each expected
// wait, because the clock moves in steps and a due load can start a little late.
constexpr double FRAME = 1.0 / 60.0;

// Keeps the raised values in order, so a test can compare the whole sequence and notices a doubled
// or a lacking raise as well as a wrong value.
class BoolRecorder : public Brivolt::IEventReceiver<bool> {
 public:
  void OnEventRaised(const bool& value) override { values.push_back(value); }
  std::vector<bool> values;
};

// The network is one shared instance while the world and the mediation are rebuilt, so Restart has
// to reset both sides together. Tests then move time through tw() and compare what the network was
// asked with what the mediation reports.
class MaxMediationTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }
  // A fresh world, network and mediation (table cases start from scratch).
  void Restart() {
    // The event object outlives a restart and the same listener is registered again at the end of
    // this method, so it is taken off first. On the call from SetUp it has not been registered
    // yet.
    loading->UnregisterListener(&loadingValues);
    loadingValues.values.clear();
    events.clear();
    // The old world is destroyed before the next one is built. With the assignment below alone,
    // the new world would be constructed while the old one was still alive.
    world.reset();
    world = std::make_unique<engine::TestWorld>();
    Brivolt::SDK::AdNetworkKnobs knobs;
    knobs.initDelay = 0.5;
    knobs.loadDelay = 1.0;
    knobs.adSeconds = 5.0;
    // Half a second past the 5.0 s countdown, so an ad shown without a script runs long enough to
    // earn its reward and then closes itself.
    knobs.autoCloseSeconds = 5.5;
    network().Reset(knobs);
    // The recorder holds a pointer to this fixture, which is why TearDown has to clear it before
    // the fixture goes.
    Brivolt::AdsTracking::SetRecorder([this](const std::string& name) { events.push_back(name); });
    auto* go = tw().world().CreateGameObject("MaxMediation");
    mediation = go->AddComponent<MaxMediation>();
    mediation->bannerAdUnit = "0123456789abcdef";
    mediation->interstitialAdUnit = "fedcba9876543210";
    mediation->rewardedVideoAdUnit = "00112233445566ff";
    mediation->LoadingEvent = loading;
    loading->RegisterListener(&loadingValues);
  }
  void TearDown() override {
    loading->UnregisterListener(&loadingValues);
    Brivolt::AdsTracking::SetRecorder(nullptr);
  }

  static SimulatedAdNetwork& network() { return SimulatedAdNetwork::Instance(); }
  double Now() { return tw().world().time().unscaledTime; }
  // Initialises and waits until all three formats have loaded once.
  void StartLoaded() {
    mediation->Initialize("sdk-key");
    // Initialisation takes 0.5 s and a load 1.0 s, so everything is in at about 1.5 s and 2.0 s
    // leaves a margin.
    tw().StepSeconds(2.0);
    ASSERT_TRUE(mediation->isInitialize);
    ASSERT_TRUE(mediation->isInterstitialLoaded);
    ASSERT_TRUE(mediation->IsRewardedVideoReady());
  }
  // Moves the clock past the interstitial gap and makes sure one is loaded.
  void MakeInterstitialDue() {
    // The gap is read from the mediation, so the helper still fits after SetAdsFrequency: with a
    // gap of 90 it steps 91 s.
    tw().StepSeconds(mediation->AdsFrequency.Interstitial + 1.0);
    ASSERT_TRUE(mediation->isInterstitialLoaded);
  }

  // Refers to the current world. A reference kept across Restart would point to the destroyed one.
  engine::TestWorld& tw() { return *world; }
  std::unique_ptr<engine::TestWorld> world;
  // Owned by its game object in the world, not by the fixture. Restart replaces it, so a copy
  // taken earlier is stale afterwards.
  MaxMediation* mediation = nullptr;
  std::vector<std::string> events;
  std::shared_ptr<Brivolt::BoolEvent> loading = std::make_shared<Brivolt::BoolEvent>();
  BoolRecorder loadingValues;
};

TEST_F(MaxMediationTest, InitialisesAfterDelayAndSetsUpBannerInterstitialRewardedInOrder) {
  engine::CaptureLogSink log;
  mediation->Initialize("sdk-key");
  EXPECT_EQ(network().SdkKey(), "sdk-key");
  // 0.4 s lies before the 0.5 s delay and the next step to 0.6 s lies after it, so the two checks
  // enclose the moment of initialisation.
  tw().StepSeconds(0.4);
  EXPECT_FALSE(mediation->isInitialize);
  tw().StepSeconds(0.2);
  EXPECT_TRUE(mediation->isInitialize);
  bool logged = false;
  for (const auto& line : log.Lines()) logged = logged || line.text == "MAX SDK Initialized";
  EXPECT_TRUE(logged);

  std::vector<std::string> ops;
  for (const auto& c : network().Calls()) ops.push_back(c.operation);
  const std::vector<std::string> expected = {
      "SetSdkKey", "InitializeSdk", "CreateBanner", "SetBannerBackgroundColor", "LoadInterstitial", "LoadRewardedAd"};
  // Compares the full list, so an extra or repeated call fails the test just as a wrong order
  // does.
  EXPECT_EQ(ops, expected);

  // Brings the clock to 1.7 s. The loads started at about 0.5 s and take 1.0 s, so the banner has
  // arrived by now.
  tw().StepSeconds(1.1);
  EXPECT_TRUE(mediation->IsBannerReady());
  EXPECT_TRUE(network().IsBannerVisible());
  const auto units = network().Units();
  bool sawBanner = false;
  for (const auto& u : units) {
    if (u.format != AdFormat::BANNER) continue;
    sawBanner = true;
    // Channels are stored as fractions of 1. Adding 0.5 before the cast rounds to the nearest
    // integer, so 118/255 cannot come back as 117 through a tiny float error.
    EXPECT_EQ(static_cast<int>(u.background.r * 255 + 0.5f), 118);
    EXPECT_EQ(static_cast<int>(u.background.g * 255 + 0.5f), 219);
    EXPECT_EQ(static_cast<int>(u.background.b * 255 + 0.5f), 225);
  }
  // Without this flag the loop would pass with no banner unit in the list at all.
  EXPECT_TRUE(sawBanner);
}

// The second request is dropped, not queued: its callback does not run at once, nor after the
// first ad has closed.
TEST_F(MaxMediationTest, SecondInterstitialRequestWhileOneShowsIsIgnored) {
  StartLoaded();
  MakeInterstitialDue();
  int first = 0, second = 0;
  mediation->ShowInterstitial([&] { ++first; });
  ASSERT_TRUE(mediation->isShowingInterstitial);
  tw().Step();
  mediation->ShowInterstitial([&] { ++second; });
  // Longer than the 5.5 s an ad stays open, so the first callback has run and a late second one
  // would have shown up.
  tw().StepSeconds(7.0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(mediation->GetInterstitialTime(), 1);
  EXPECT_EQ(network().CallTimes("ShowInterstitial").size(), 1u);
}

// A watched video buys one free pass. The next interstitial request completes inside the call
// without an ad, and the request after it shows one again.
TEST_F(MaxMediationTest, InterstitialIsSkippedOnceAfterARewardedVideo) {
  StartLoaded();
  MakeInterstitialDue();
  bool earned = false;
  mediation->ShowRewardedVideo([&](bool ok) { earned = ok; });
  tw().StepSeconds(8.0);
  ASSERT_TRUE(earned);

  int skipped = 0;
  mediation->ShowInterstitial([&] { ++skipped; });
  EXPECT_EQ(skipped, 1);  // at once
  EXPECT_FALSE(mediation->isShowingInterstitial);
  int shown = 0;
  // No time has passed since the skipped request, so the frequency gap was already open. What held
  // back the first request was the one-time skip.
  mediation->ShowInterstitial([&] { ++shown; });
  EXPECT_TRUE(mediation->isShowingInterstitial);
  EXPECT_EQ(shown, 0);
  tw().StepSeconds(7.0);
  EXPECT_EQ(shown, 1);
}

// The gap of 90 s is tried from both sides, at 60 s and at 91 s after a close. The refused request
// in the middle must not restart the gap, since the last one is shown 31 s after it.
TEST_F(MaxMediationTest, FrequencyGateSkipsAt60SecondsAndShowsAt91) {
  StartLoaded();
  mediation->SetAdsFrequency(Brivolt::AdsFrequencyDef{90, 2, 2, 2});
  MakeInterstitialDue();
  int closed = 0;
  mediation->ShowInterstitial([&] { ++closed; });
  // Waits for the close itself, so the 60 s below are counted from there and not from the start of
  // the ad.
  tw().StepUntil([&] { return closed == 1; });
  ASSERT_EQ(closed, 1);

  tw().StepSeconds(60.0);
  mediation->ShowInterstitial([&] { ++closed; });
  EXPECT_EQ(closed, 2);  // too soon: at once, nothing shown
  EXPECT_FALSE(mediation->isShowingInterstitial);

  tw().StepSeconds(31.0);
  mediation->ShowInterstitial([&] { ++closed; });
  EXPECT_TRUE(mediation->isShowingInterstitial);
  EXPECT_EQ(closed, 2);
}

// A zero in the first field is kept, while zeros in the other three become 2, 2 and 3. So {90, 5,
// 30, 0} changes in its last field alone, and a set without zeros passes through.
TEST_F(MaxMediationTest, SetAdsFrequencyReplacesZeros) {
  struct Case {
    Brivolt::AdsFrequencyDef in, out;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, {0, 2, 2, 3}},
      {{90, 5, 30, 0}, {90, 5, 30, 3}},
      {{45, 3, 10, 4}, {45, 3, 10, 4}},
  };
  for (const Case& c : cases) {
    mediation->SetAdsFrequency(c.in);
    EXPECT_EQ(mediation->AdsFrequency, c.out);
  }
  // No value means no change. The expected result is that of the last table case, so this check
  // depends on the order of the table.
  mediation->SetAdsFrequency(std::nullopt);
  EXPECT_EQ(mediation->AdsFrequency, cases[2].out);
}

// Waits between failed loads follow a repeating pattern: 2 s then 30 s for the banner, 2 s, 2 s,
// then 30 s for the two full-screen formats. Two rounds are checked, to show that the pattern
// starts over after the long wait.
TEST_F(MaxMediationTest, RetrySchedulesAfterLoadFailures) {
  struct Case {
    AdFormat format;
    const char* loadOperation;
    std::vector<double> waits;
  };
  const Case cases[] = {
      {AdFormat::BANNER, "CreateBanner", {2, 30, 2, 30}},
      {AdFormat::INTERSTITIAL, "LoadInterstitial", {2, 2, 30, 2, 2, 30}},
      {AdFormat::REWARDED, "LoadRewardedAd", {2, 2, 30, 2, 2, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Brivolt::SDK::AdFormatName(c.format));
    Restart();
    mediation->SetAdsFrequency(Brivolt::AdsFrequencyDef{90, 2, 30, 2});
    // N waits lie between N + 1 loads, hence the <=. With six waits, seven loads are scripted to
    // fail.
    for (std::size_t i = 0; i <= c.waits.size(); ++i) network().ScriptLoad(c.format, LoadScript{false, 204, 1.0});
    mediation->Initialize("k");
    // The longest schedule needs 68 s of waits and 7 s of loading after the 0.5 s start, so 130 s
    // covers it.
    tw().StepSeconds(130.0);
    const std::vector<double> loads = network().CallTimes(c.loadOperation);
    ASSERT_GE(loads.size(), c.waits.size() + 1);
    // The distance between two load calls holds the 1.0 s the failed load took plus the wait.
    // Calls at 0.5 s and 3.5 s are 3.0 s apart, which leaves a wait of 2 s.
    for (std::size_t i = 0; i < c.waits.size(); ++i)
      EXPECT_NEAR(loads[i + 1] - loads[i] - 1.0, c.waits[i], 3 * FRAME) << "retry " << i;
  }
}

// A listener is identified by owner and name together. Repeating the pair adds no second call,
// while another name under the same owner counts as a separate listener.
TEST_F(MaxMediationTest, SameLoadedListenerTwiceIsCalledOncePerLoad) {
  int a = 0, b = 0;
  const int owner = 0;
  mediation->RegisterRewardedLoadedCallback(&owner, "OnRewardedReady", [&] { ++a; });
  mediation->RegisterRewardedLoadedCallback(&owner, "OnRewardedReady", [&] { ++a; });
  mediation->RegisterRewardedLoadedCallback(&owner, "Other", [&] { ++b; });
  StartLoaded();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);

  // One removal is enough although the pair was registered twice: the count for it stays at 1
  // after the next load.
  mediation->UnRegisterRewardedLoadedCallback(&owner, "OnRewardedReady");
  mediation->ShowRewardedVideo();
  // Covers the 5.5 s ad and the 1.0 s load that follows it, which is the load the remaining
  // listener hears.
  tw().StepSeconds(9.0);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
}

// Every shown rewarded video ends in the closed callback, then one outcome, then the next load.
TEST_F(MaxMediationTest, RewardedVideoOutcomes) {
  struct Case {
    const char* name;
    // The first value is the display error, with 0 for an ad that does appear, and the second the
    // time until it closes. Against the 5.0 s countdown, 6.0 earns the reward and 2.0 does not.
    ShowScript script;
    bool outcome;
  };
  const Case cases[] = {
      {"watched to the end", ShowScript{0, 6.0}, true},
      {"closed early without a reward", ShowScript{0, 2.0}, false},
      {"failed to display", ShowScript{-5, -2.0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    StartLoaded();
    network().ScriptShow(AdFormat::REWARDED, c.script);
    std::vector<std::string> order;
    mediation->ShowRewardedVideo([&](bool ok) { order.push_back(ok ? "reward:true" : "reward:false"); },
                                 [&] { order.push_back("closed"); });
    // Taken after the show call and before time moves, so the one extra load expected below is the
    // one that follows the end of the ad.
    const std::size_t loadsBefore = network().CallTimes("LoadRewardedAd").size();
    tw().StepSeconds(10.0);
    const std::vector<std::string> expected = {"closed", c.outcome ? "reward:true" : "reward:false"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(network().CallTimes("LoadRewardedAd").size(), loadsBefore + 1);
    // The loading event goes on once and off once in all three outcomes, including the failed
    // display.
    EXPECT_EQ(loadingValues.values, (std::vector<bool>{true, false}));
    EXPECT_FALSE(mediation->isRewardedVideoShowing);
  }
}

TEST_F(MaxMediationTest, ClosedWithoutRewardEndsWithinTheGrace) {
  StartLoaded();
  network().ScriptShow(AdFormat::REWARDED, ShowScript{0, 1.0});
  int outcomes = 0;
  // Starts as the opposite of the expected result, so the final check proves that the callback
  // wrote it.
  bool value = true;
  mediation->ShowRewardedVideo([&](bool ok) {
    ++outcomes;
    value = ok;
  });
  // The ad closes at 1.0 s. The showing flag drops with it, but the outcome is still held back for
  // the grace time.
  tw().StepSeconds(1.2);  // hidden by now
  EXPECT_FALSE(mediation->isRewardedVideoShowing);
  EXPECT_EQ(outcomes, 0);
  // Ends 0.2 s after the grace that began with the close, so the negative outcome must have been
  // delivered by now.
  tw().StepSeconds(MaxMediation::REWARD_GRACE_SECONDS);
  EXPECT_EQ(outcomes, 1);
  EXPECT_FALSE(value);
  // The next video loads and can be shown and earned again.
  tw().StepSeconds(1.5);
  ASSERT_TRUE(mediation->IsRewardedVideoReady());
  // No script is queued for this show, so the 5.5 s from the knobs apply and the reward is earned.
  mediation->ShowRewardedVideo([&](bool ok) {
    ++outcomes;
    value = ok;
  });
  tw().StepSeconds(7.0);
  EXPECT_EQ(outcomes, 2);
  EXPECT_TRUE(value);
}

TEST_F(MaxMediationTest, RequestsWhileNothingIsReadyCallOnlyTheClosedCallbackAtOnce) {
  int closed = 0, rewarded = 0;
  mediation->ShowInterstitial([&] { ++closed; });  // not initialised
  mediation->ShowRewardedVideo([&](bool) { ++rewarded; }, [&] { ++closed; });
  EXPECT_EQ(closed, 2);
  // Time passes before the checks so that a delayed outcome, like the one after the grace, would
  // be caught.
  tw().StepSeconds(3.0);
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(loadingValues.values.size(), 0u);
}

TEST_F(MaxMediationTest, InterstitialDisplayFailureCountsAsAClose) {
  StartLoaded();
  MakeInterstitialDue();
  network().ScriptShow(AdFormat::INTERSTITIAL, ShowScript{-7, -2.0});
  int closed = 0;
  const std::size_t loadsBefore = network().CallTimes("LoadInterstitial").size();
  mediation->ShowInterstitial([&] { ++closed; });
  // Far shorter than the 5.5 s of a normal ad, so the close can come from the display failure
  // alone.
  tw().StepSeconds(0.2);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(mediation->isShowingInterstitial);
  EXPECT_EQ(network().CallTimes("LoadInterstitial").size(), loadsBefore + 1);
}

TEST_F(MaxMediationTest, TrackingEventsOfEveryAdStep) {
  StartLoaded();
  EXPECT_EQ(events, (std::vector<std::string>{"loaded_banner", "loaded_interstitial", "loaded_rewarded_video"}));
  events.clear();

  EXPECT_TRUE(network().ClickBanner());
  tw().Step();
  MakeInterstitialDue();
  mediation->ShowInterstitial();
  // Lets the impression be recorded before the click, as the expected order has it.
  tw().Step(2);
  EXPECT_TRUE(network().ClickShowingAd());
  // The ad ends at about 5.5 s and the next load at about 6.5 s, so both events fall inside these
  // 7 s.
  tw().StepSeconds(7.0);  // hidden, then the next interstitial loads
  mediation->ShowRewardedVideo();
  tw().Step(2);
  EXPECT_TRUE(network().ClickShowingAd());
  tw().StepSeconds(9.0);  // reward, hidden, next video loaded

  const std::vector<std::string> expected = {
      "clicked_banner",        "impression_interstitial",   "clicked_interstitial",   "closed_interstitial",
      "loaded_interstitial",   "impression_rewarded_video", "clicked_rewarded_video", "video_reward_received",
      "closed_rewarded_video", "loaded_rewarded_video"};
  EXPECT_EQ(events, expected);
}

// Visibility needs two things at once: the view wants the banner, and the application is not
// paused. Either one can change while the other holds the banner back, so both are remembered
// separately.
TEST_F(MaxMediationTest, BannerFollowsPauseAndTheViewsWish) {
  StartLoaded();
  ASSERT_TRUE(network().IsBannerVisible());
  mediation->HideBanner();
  EXPECT_FALSE(network().IsBannerVisible());
  tw().world().SendApplicationPause(true);
  tw().world().SendApplicationPause(false);
  EXPECT_FALSE(network().IsBannerVisible());  // hidden by the view: stays hidden

  mediation->ShowBanner();
  EXPECT_TRUE(network().IsBannerVisible());
  tw().world().SendApplicationPause(true);
  EXPECT_FALSE(network().IsBannerVisible());
  mediation->ShowBanner();  // while paused: only remembered
  EXPECT_FALSE(network().IsBannerVisible());
  tw().world().SendApplicationPause(false);
  EXPECT_TRUE(network().IsBannerVisible());
}

TEST(AdQualityMonitorTest, OnlyTheFirstNonEmptyIdReachesTheLibrary) {
  Brivolt::SDK::AdQualitySdk::Reset();
  // The flag is static and outlives a test, so it is cleared by hand. Left set, it could make the
  // monitor ignore the ids below.
  Brivolt::AdQualityMonitor::hadInitUserID = false;
  Brivolt::AdQualityMonitor::Initialize();
  EXPECT_TRUE(Brivolt::SDK::AdQualitySdk::Recorded().initialized);
  // An empty id must not use up the single chance, otherwise "player-1" would no longer get
  // through.
  Brivolt::AdQualityMonitor::AddExtraUserID("");
  Brivolt::AdQualityMonitor::AddExtraUserID("player-1");
  Brivolt::AdQualityMonitor::AddExtraUserID("player-2");
  Brivolt::AdQualityMonitor::ChangeUserID("player-3");
  EXPECT_EQ(Brivolt::SDK::AdQualitySdk::Recorded().extraUserIds, (std::vector<std::string>{"player-1"}));
  EXPECT_TRUE(Brivolt::SDK::AdQualitySdk::Recorded().userId.empty());
}

}  // namespace
