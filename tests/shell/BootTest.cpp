/*
 * Starts the game in a test world and checks what start-up leaves behind: the views, the level
 * list, the player id and the stored configuration id. A test first prepares files or a local
 * service, then calls Boot() offline or online and steps frames until the boot counts as loaded.
 * Online, the configuration comes in two steps: the locator's reply holds the address of a
 * document, and the document holds the levels. The service is therefore scripted before Boot(),
 * which takes its addresses as settings text.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ShellFixture.h"
#include "app/progression/GameApplication.h"
#include "framework/common/OfflineData.h"
#include "services/config/RemoteConfig.h"
#include "services/store/GoogleIAR.h"
#include "services/tracking/TrackingManager.h"
#include "tests/support/PublisherService.h"
#include "ui/stack/UIManager.h"
#include "ui/views/SplashView.h"
#include "ui/views/game/GameView.h"

namespace {

using shell_test::ShellTest;

// Sees just the events still waiting in the queue, not those already taken into a batch. The
// offline test can rely on it because nothing is sent there.
bool Queued(const std::string& name) {
  for (const auto& e : Brivolt::TrackingManager::Instance()->Queue())
    if (e.eventName == name) return true;
  return false;
}

TEST_F(ShellTest, OfflineColdStartUsesThePackagedLevelsAndKeepsTheSplashThreeSeconds) {
  Boot(/*offline=*/true);
  tw->Step();
  UIManager* ui = UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(Queued("loading_start"));
  tw->StepSeconds(1.2);  // the splash's own fade-in
  ASSERT_NE(ui->GetActiveView<SplashView>(UILayer::OVERLAY), nullptr);

  // The game view waits for the 3 s minimum, counted from the start of the sequence.
  tw->StepSeconds(1.6);
  // About 2.8 seconds have been stepped, 1.2 + 1.6, so the minimum is not over and no game view
  // may be open.
  EXPECT_TRUE(ui->IsLayerEmpty(UILayer::FOREGROUND));
  ASSERT_TRUE(tw->StepUntil([&] { return Brivolt::Boot::Instance()->IsBootLoaded(); }, 600));
  // Time starts with the world, so this bounds the whole start-up from below, while the 600 frames
  // above bound it from above.
  EXPECT_GE(tw->world().time().unscaledTime, 3.0);
  EXPECT_NE(ui->GetActiveView<GameView>(UILayer::FOREGROUND), nullptr);
  EXPECT_TRUE(ui->IsLayerEmpty(UILayer::OVERLAY));  // the splash is gone

  Brivolt::GameApplication* app = Brivolt::GameApplication::Instance();
  ASSERT_TRUE(app->levelList.has_value());
  EXPECT_EQ(app->levelList->front(), "CleanToilet_1");
  EXPECT_EQ(Brivolt::OfflineData::GetString("BUILD_NUMBER"), "1");
  // This id marks the packaged configuration; a configuration from the service stores its own
  // cfgId here instead.
  EXPECT_EQ(Brivolt::OfflineData::GetString("CFGID"), "localConfig");
  EXPECT_TRUE(Queued("loading_end"));
  EXPECT_TRUE(log.Contains("-------------- Remain : "));
  // Without a reachable network nothing was asked of the service, nor of the review client.
  EXPECT_TRUE(Brivolt::DeviceInfo::Instance()->bvUID.empty());
  EXPECT_FALSE(log.Contains("Initializing in-app review request flow"));
}

TEST_F(ShellTest, StartRemovesWhatAKilledRunLeftHalfWritten) {
  const auto data = dirs->Data();
  std::filesystem::create_directories(data / "CrossPromoData");
  // One leftover lies in the data directory itself and one in a subdirectory, with different
  // endings, so the clean-up has to go below the top level and know both forms.
  for (const char* name : {".game.bin.tmp-4294967-0", "CrossPromoData/.data.bin.part-4294967-2"})
    std::ofstream(data / name) << "half";
  Boot(/*offline=*/true);
  tw->Step();
  EXPECT_FALSE(std::filesystem::exists(data / ".game.bin.tmp-4294967-0"));
  EXPECT_FALSE(std::filesystem::exists(data / "CrossPromoData/.data.bin.part-4294967-2"));
}

TEST_F(ShellTest, OnlineColdStartTakesThePlayerIdAndTheServiceLevels) {
  testsupport::PublisherService service;
  ASSERT_TRUE(service.Start());
  service.SetPlayerId("PLAYER-42");
  service.SetDocument("doc/config.json",
                      R"({"cfgId":"cfg-7","debugCode":"sos","levelsData":["PoopFall_2","CleanToilet_3"],)"
                      R"("adsFrequencyDef":{"Interstitial":90,"RetryTime":2,"WaitingTime":2,"NumOfRetry":2}})");
  // The locator replies with just this address; the levels are read from the document behind it.
  service.SetLocatorMessage(service.DocumentUrl("doc/config.json"));
  // The flow state is static and outlives the world. Without this reset a flow prepared by an
  // earlier test would satisfy the isFlowReady check below, and the second reset keeps this test's
  // state from the next one.
  Brivolt::GoogleIAR::ResetProcessState();
  Boot(/*offline=*/false, service.SettingsMembers().dump());
  ASSERT_TRUE(StepUntilServed([&] { return Brivolt::Boot::Instance()->IsBootLoaded(); }));
  EXPECT_EQ(Brivolt::DeviceInfo::Instance()->bvUID, "PLAYER-42");
  // Online, start-up makes the review component and prepares its flow.
  EXPECT_TRUE(log.Contains("Initializing in-app review request flow"));
  EXPECT_TRUE(Brivolt::GoogleIAR::isFlowReady);
  Brivolt::GoogleIAR::ResetProcessState();
  Brivolt::GameApplication* app = Brivolt::GameApplication::Instance();
  ASSERT_TRUE(app->levelList.has_value());
  // The service's list replaces the packaged one whole and keeps its order.
  EXPECT_EQ(*app->levelList, (std::vector<std::string>{"PoopFall_2", "CleanToilet_3"}));
  EXPECT_EQ(app->GetDebugCode(), "sos");
  EXPECT_EQ(Brivolt::OfflineData::GetString("CFGID"), "cfg-7");
  // The configuration log line never shows the debug code.
  EXPECT_FALSE(log.Contains("\"debugCode\":\"sos\""));
  EXPECT_TRUE(log.Contains("[GameConfig]: "));
  // Start-up must ask for the player once, not once for each part that needs the id.
  EXPECT_EQ(service.Requests(testsupport::PublisherService::PLAYER_AUTH).size(), 1u);
}

TEST_F(ShellTest, AConfigurationWithoutLevelsPlaysThePackagedList) {
  testsupport::PublisherService service;
  ASSERT_TRUE(service.Start());
  service.SetDocument("doc/config.json", R"({"cfgId":"cfg-empty","levelsData":[]})");
  service.SetLocatorMessage(service.DocumentUrl("doc/config.json"));
  Boot(/*offline=*/false, service.SettingsMembers().dump());
  ASSERT_TRUE(StepUntilServed([&] { return Brivolt::Boot::Instance()->IsBootLoaded(); }));
  // The boot can count as loaded before the configuration has been taken, so its id is waited for
  // separately. It is stored even though the configuration's level list is not used.
  ASSERT_TRUE(StepUntilServed([] { return Brivolt::OfflineData::GetString("CFGID") == "cfg-empty"; }));
  Brivolt::GameApplication* app = Brivolt::GameApplication::Instance();
  ASSERT_TRUE(app->levelList.has_value());
  const auto packaged = Brivolt::RemoteConfig::PackagedLevelList();
  ASSERT_TRUE(packaged.has_value());
  // Two empty lists would compare equal and prove nothing.
  ASSERT_FALSE(packaged->empty());
  EXPECT_EQ(*app->levelList, *packaged);
  const auto lines = log.Lines();
  // Counted rather than searched for: the fallback is to be reported in a single line.
  EXPECT_EQ(std::count_if(
                lines.begin(), lines.end(),
                [](const auto& l) { return l.text.find("lists no level; playing the packaged") != std::string::npos; }),
            1);
  EXPECT_NE(UIManager::Instance()->GetActiveView<GameView>(UILayer::FOREGROUND), nullptr);
}

// Both tests list the same three unusable names first: an unknown one, an empty one and one that
// looks like a path.
class UnknownLevelsTest : public ShellTest {
 protected:
  // Boots online with a configuration listing these levels; the list taken, then a few frames.
  void BootWithLevels(const std::string& levels) {
    ASSERT_TRUE(service.Start());
    // levels is pasted in as JSON text, so callers pass a complete array with its brackets.
    service.SetDocument("doc/config.json", R"({"cfgId":"cfg-odd","levelsData":)" + levels + "}");
    service.SetLocatorMessage(service.DocumentUrl("doc/config.json"));
    Boot(/*offline=*/false, service.SettingsMembers().dump());
    ASSERT_TRUE(StepUntilServed([&] { return Brivolt::Boot::Instance()->IsBootLoaded(); }));
    ASSERT_TRUE(StepUntilServed([] { return Brivolt::OfflineData::GetString("CFGID") == "cfg-odd"; }));
    tw->Step(5);
  }
  void ExpectPlayed(const std::vector<std::string>& played) {
    Brivolt::GameApplication* app = Brivolt::GameApplication::Instance();
    ASSERT_TRUE(app->levelList.has_value());
    EXPECT_EQ(*app->levelList, played);
    const auto lines = log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const auto& l) {
                              // The line quotes the names left out in the order the configuration
                              // gave them. The text is fixed here, so each list passed to
                              // BootWithLevels() must hold these three in this order.
                              return l.text.find(R"(not in the build, left out: "NoSuchLevel_1", "", "../x")") !=
                                     std::string::npos;
                            }),
              1);
    // The game view starts the first level instead of refusing it.
    EXPECT_FALSE(log.Contains("is not in the build"));
    // The current level must be the first of the filtered list; an index into the unfiltered list
    // would point at another name.
    EXPECT_EQ(app->GetLevelName(), played.front());
  }
  testsupport::PublisherService service;
};

TEST_F(UnknownLevelsTest, AreLeftOutWithOneLine) {
  BootWithLevels(R"(["NoSuchLevel_1","","../x","PoopFall_2"])");
  // Three of four names are dropped, and the one that is left makes up the whole list.
  ExpectPlayed({"PoopFall_2"});
}

TEST_F(UnknownLevelsTest, AListOfNoKnownLevelPlaysThePackagedList) {
  // Nothing is left after filtering, which must end like an empty list, with the packaged levels
  // and not with a game without any.
  BootWithLevels(R"(["NoSuchLevel_1","","../x"])");
  const auto packaged = Brivolt::RemoteConfig::PackagedLevelList();
  ASSERT_TRUE(packaged.has_value());
  ExpectPlayed(*packaged);
  EXPECT_TRUE(log.Contains("lists no level of this build; playing the packaged default list"));
}

TEST_F(ShellTest, FocusAfterAnOfflineStartRetriesTheServicesOnce) {
  testsupport::PublisherService service;
  ASSERT_TRUE(service.Start());
  service.SetPlayerId("LATE-1");
  service.SetDocument("doc/config.json", R"({"cfgId":"cfg-late","levelsData":["PoopFall_1"]})");
  service.SetLocatorMessage(service.DocumentUrl("doc/config.json"));
  // Started offline, yet with the service's addresses in the settings, so that a later retry has
  // somewhere to go.
  Boot(/*offline=*/true, service.SettingsMembers().dump());
  // Focus during the splash does nothing.
  tw->Step(5);
  Brivolt::SDK::DevicePlatform::SetNetworkReachable(true);
  tw->world().SendApplicationFocus(true);
  // The condition is never true, so this steps its full 20 frames and gives an unwanted request
  // time to arrive.
  StepUntilServed([] { return false; }, 20);
  EXPECT_TRUE(service.Requests(testsupport::PublisherService::PLAYER_AUTH).empty());

  // Taken offline again, so that the rest of the start-up runs without the service and leaves
  // something to retry.
  Brivolt::SDK::DevicePlatform::SetNetworkReachable(false);
  ASSERT_TRUE(tw->StepUntil([&] { return Brivolt::Boot::Instance()->IsBootLoaded(); }, 600));
  Brivolt::SDK::DevicePlatform::SetNetworkReachable(true);
  tw->world().SendApplicationFocus(true);
  ASSERT_TRUE(StepUntilServed([&] { return Brivolt::DeviceInfo::Instance()->bvUID == "LATE-1"; }));
  ASSERT_TRUE(StepUntilServed([&] {
    auto* app = Brivolt::GameApplication::Instance();
    // The packaged list begins with CleanToilet_1, so this name can come just from the service.
    // The list is tested first because it is optional.
    return app->levelList && app->levelList->front() == "PoopFall_1";
  }));
  size_t locatorCalls = service.Requests(testsupport::PublisherService::CONFIG_LOCATOR).size();
  EXPECT_EQ(locatorCalls, 1u);
  // Later focus gains no longer reload an online configuration.
  tw->world().SendApplicationFocus(false);
  tw->world().SendApplicationFocus(true);
  // 60 frames give a second locator call time to show up before the count is compared.
  StepUntilServed([] { return false; }, 60);
  EXPECT_EQ(service.Requests(testsupport::PublisherService::CONFIG_LOCATOR).size(), locatorCalls);
}

}  // namespace
