// The simulated ad network on its own: fill rate, display failures, self-closing ads and the
// reward countdown; and the ad layer's default route into event tracking.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ads/AdsTracking.h"
#include "ads/MaxMediation.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/sdk/mediation/SimulatedAdNetwork.h"
#include "platform/store/Paths.h"
#include "platform/store/Preferences.h"
#include "services/tracking/TrackingManager.h"

namespace {

using Brivolt::SDK::AdFormat;
using Brivolt::SDK::AdNetworkKnobs;
using Brivolt::SDK::SimulatedAdNetwork;

// Counts what the network reports. Interstitial and rewarded loads share one counter, and load and
// display failures share lastCode, so a test should use one format at a time to read them clearly.
struct Counter : Brivolt::SDK::IMediationListener {
  int loaded = 0, failed = 0, displayed = 0, hidden = 0, displayFailed = 0, rewards = 0;
  int lastCode = 0;
  void OnInterstitialLoaded(const std::string&) override { ++loaded; }
  void OnInterstitialLoadFailed(const std::string&, int code) override {
    ++failed;
    lastCode = code;
  }
  void OnRewardedLoaded(const std::string&) override { ++loaded; }
  void OnRewardedDisplayed(const std::string&) override { ++displayed; }
  void OnRewardedHidden(const std::string&) override { ++hidden; }
  void OnRewardedDisplayFailed(const std::string&, int code) override {
    ++displayFailed;
    lastCode = code;
  }
  void OnRewardReceived(const std::string&, const std::string&, int) override { ++rewards; }
};

TEST(SimulatedAdNetworkTest, FillRateDecidesLoads) {
  struct Case {
    double fillRate;
    // For a fill rate of 0.5 the mean of 100 loads is 50 with a standard deviation of 5. The range
    // from 30 to 70 is four deviations to each side, so a fair random draw almost never leaves it.
    int minFills, maxFills;
  };
  for (const Case& c : {Case{0.0, 0, 0}, Case{1.0, 100, 100}, Case{0.5, 30, 70}}) {
    engine::TestWorld tw;
    AdNetworkKnobs knobs;
    knobs.fillRate = c.fillRate;
    knobs.loadErrorCode = 9;
    knobs.loadDelay = 0.1;
    auto& net = SimulatedAdNetwork::Instance();
    net.Reset(knobs);
    Counter counter;
    net.AddListener(&counter);
    for (int i = 0; i < 100; ++i) {
      net.LoadInterstitial("unit");
      // Longer than the 0.1 s load delay, so a load has been answered before the next one is asked
      // for.
      tw.StepSeconds(0.15);
    }
    EXPECT_GE(counter.loaded, c.minFills) << c.fillRate;
    EXPECT_LE(counter.loaded, c.maxFills) << c.fillRate;
    // A request gets exactly one answer, so the two counters must add up to the number of
    // requests.
    EXPECT_EQ(counter.loaded + counter.failed, 100);
    // With a fill rate of 1.0 nothing fails and lastCode keeps its initial 0, so the code is
    // checked only after a failure.
    if (counter.failed) {
      EXPECT_EQ(counter.lastCode, 9);
    }
  }
}

TEST(SimulatedAdNetworkTest, RewardedAdClosesItselfAndRewardsOnlyAfterTheCountdown) {
  struct Case {
    // Compared with the 5.0 s countdown: 5.5 closes after it and brings a reward, 3.0 closes
    // before it and brings none.
    double autoClose;
    int displayErrorCode;
    int rewards, hidden, displayFailed;
  };
  const Case cases[] = {
      {5.5, 0, 1, 1, 0},   // watched to the end
      {3.0, 0, 0, 1, 0},   // closes before the countdown ends
      {5.5, 17, 0, 0, 1},  // display failure by setting
  };
  for (const Case& c : cases) {
    engine::TestWorld tw;
    AdNetworkKnobs knobs;
    knobs.loadDelay = 0.5;
    knobs.adSeconds = 5.0;
    knobs.autoCloseSeconds = c.autoClose;
    // A nonzero code makes the show fail through the settings, without a script. Neither displayed
    // nor hidden is reported then, just the failure.
    knobs.displayErrorCode = c.displayErrorCode;
    auto& net = SimulatedAdNetwork::Instance();
    net.Reset(knobs);
    Counter counter;
    net.AddListener(&counter);
    net.LoadRewardedAd("rv");
    tw.StepSeconds(1.0);
    ASSERT_TRUE(net.IsRewardedAdReady("rv"));
    net.ShowRewardedAd("rv");
    // Showing uses up the loaded ad at once, before any time has passed.
    EXPECT_FALSE(net.IsRewardedAdReady("rv"));
    tw.StepSeconds(7.0);
    EXPECT_EQ(counter.rewards, c.rewards);
    EXPECT_EQ(counter.hidden, c.hidden);
    EXPECT_EQ(counter.displayFailed, c.displayFailed);
    EXPECT_EQ(counter.displayed, c.displayErrorCode ? 0 : 1);
    EXPECT_FALSE(net.IsShowingFullScreen());
  }
}

TEST(SimulatedAdNetworkTest, AdEventsReachEventTrackingByDefault) {
  // The process id keeps test processes that run side by side out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("loolevels-ads-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The directory is set before the shared store is reopened, so that the reopened store works in
  // the temporary folder.
  engine::store::SetDataDirectory(dir);
  engine::store::PreferenceStore::ReopenShared();
  {
    // The inner block destroys the world before the folder is given up and deleted below.
    engine::TestWorld tw;
    // With no recorder set, ad events take their default route into the tracking queue, which is
    // what this test reads.
    Brivolt::AdsTracking::SetRecorder(nullptr);
    SimulatedAdNetwork::Instance().Reset();
    auto* mediation = tw.world().CreateGameObject("MaxMediation")->AddComponent<Brivolt::MaxMediation>();
    mediation->Initialize("k");
    tw.StepSeconds(2.0);
    ASSERT_TRUE(SimulatedAdNetwork::Instance().ClickBanner());
    tw.Step();
    std::vector<std::string> names;
    for (const auto& e : Brivolt::TrackingManager::Instance()->Queue()) names.push_back(e.eventName);
    EXPECT_EQ(names, (std::vector<std::string>{"loaded_banner", "loaded_interstitial", "loaded_rewarded_video",
                                               "clicked_banner"}));
  }
  // The shared store is moved off the folder first, and the folder is deleted afterwards.
  engine::store::SetDataDirectory({});
  engine::store::PreferenceStore::ReopenShared();
  std::filesystem::remove_all(dir);
}

}  // namespace
