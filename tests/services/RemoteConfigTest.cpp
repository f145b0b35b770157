/*
 * Checks how the game configuration is located, downloaded, cached and delivered. A load asks the
 * locator for an address, fetches the document there, or through the proxy when that fails, and
 * falls back to the cache or the packaged default. The fixture gathers deliveries in `delivered`,
 * and tests compare them with the save file, the stored "ConfigURL" and isOnlineConfigLoaded.
 * Restart clears memory but keeps the file and the preferences, so tests that need a cold start
 * delete the cache and empty "ConfigURL" after it.
 */
#include <cstdlib>
#include <fstream>

#include "ServiceFixture.h"
#include "framework/common/OfflineData.h"
#include "framework/common/Utils.h"
#include "framework/common/UtilsObjectFile.h"
#include "platform/store/Files.h"
#include "platform/store/ObjectFile.h"
#include "services/common/GameInfo.h"
#include "services/config/RemoteConfig.h"

namespace servicetest {
namespace {

using Brivolt::GameConfig;
using Brivolt::RemoteConfig;
using testsupport::HttpReply;
using testsupport::PublisherService;
using testsupport::RouteBehaviour;
using testsupport::RouteFault;

// The level list starts with "PoopFall_1" while the packaged one starts with "CleanToilet_1", so a
// delivery shows where it came from. The unknown member must not disturb parsing.
const char* DOCUMENT = R"({"cfgId":"cfg-7","debugCode":"1234","pushNotificationMinLevel":3,"reviewLevel":4,
  "showBuildInfo":true,"adsFrequencyDef":{"Interstitial":30,"RetryTime":1,"WaitingTime":5,"NumOfRetry":3},
  "showCrossPromote":false,"interstitialTime":2,"levelsData":["PoopFall_1","CleanToilet_1"],"MaxHearts":6,
  "BonusHeartTime":100,"RVHeart":1,"IsEnableHeart":false,"hasPoop":false,"unknownMember":{"x":1}})";

// Reads data.json, whereas the loader reads data.bin, so comparisons with this record do not
// depend on the binary format. The source has to exist and parse as a configuration.
GameConfig PackagedDefault() {
  const auto text = engine::store::ReadFileText(std::string(LOOLEVELS_CONTENT_DIR) + "/Config/data.json");
  return *GameConfig::FromJsonText(text.value_or(""));
}

class RemoteConfigTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    // RemoteConfig is one object for the whole process, so it is reset before and after a test to
    // keep state from passing between tests.
    Config().Reset();
    Settings().Set("brivoltToken_android", "android-token");
    Device().Init(nullptr);
    service.SetDocument("config/v7.json", DOCUMENT);
  }
  void TearDown() override {
    Config().Reset();
    ServiceTest::TearDown();
  }

  static RemoteConfig& Config() { return *RemoteConfig::Instance(); }
  static Brivolt::GameInfo Info() { return Brivolt::GameInfo::Current(); }
  RemoteConfig::Callback Collect() {
    // Stores a copy, as the configuration comes by reference. The callback holds the fixture's
    // pointer and must not outlive it.
    return [this](const GameConfig& config) { delivered.push_back(config); };
  }
  void LoadOnline() { Run(Config().StartLoadingConfig(Info(), Collect())); }
  // A new process with the same data directory and the same build.
  void Restart() {
    Config().Reset();
    delivered.clear();
    service.ClearRequests();
    // The stored number equals the running one, which marks this as the same build. A test of a
    // new build overwrites it afterwards.
    Brivolt::OfflineData::SetString("BUILD_NUMBER", Info().buildNumber);
  }
  // Reads the save file itself, not the loader's memory. A missing file and an object that is no
  // valid configuration both give an empty result.
  std::optional<GameConfig> Cached() const {
    const auto object = Brivolt::Utils::LoadFileObject(RemoteConfig::CACHE_FILE);
    return object ? GameConfig::FromJson(*object) : std::nullopt;
  }

  std::vector<GameConfig> delivered;
};

TEST_F(RemoteConfigTest, FirstRunOnlineDownloadsDeliversAndCachesTheDocument) {
  service.SetLocatorMessage(service.DocumentUrl("config/v7.json"));
  LoadOnline();
  ASSERT_EQ(delivered.size(), 1u);
  const GameConfig& c = delivered[0];
  EXPECT_EQ(c.cfgId, "cfg-7");
  EXPECT_EQ(c.levelsData, (std::vector<std::string>{"PoopFall_1", "CleanToilet_1"}));
  ASSERT_TRUE(c.adsFrequencyDef);
  EXPECT_EQ(c.adsFrequencyDef->WaitingTime, 5);
  EXPECT_FALSE(c.hasPoop);
  // Equality after the round trip shows that the cache loses none of the compared members.
  EXPECT_EQ(Cached(), c);
  EXPECT_EQ(Brivolt::OfflineData::GetString("ConfigURL"), service.DocumentUrl("config/v7.json"));
  EXPECT_TRUE(Config().isOnlineConfigLoaded);
  EXPECT_FALSE(Config().isRequestingConfig);

  const auto locator = service.Requests(PublisherService::CONFIG_LOCATOR);
  ASSERT_EQ(locator.size(), 1u);
  EXPECT_EQ(locator[0].Header("Brivolt-Token"), "android-token");
  EXPECT_EQ(MemberOrder(locator[0].body), (std::vector<std::string>{"bundleId", "bvUid", "platform", "buildNumber"}));
  const auto body = nlohmann::json::parse(locator[0].body);
  EXPECT_EQ(body["platform"], "Android");
  EXPECT_EQ(body["buildNumber"], 1);  // a number, not text
  const auto document = service.Requests("config/v7.json");
  ASSERT_EQ(document.size(), 1u);
  // The token goes to the locator alone; the host of the document does not receive it.
  EXPECT_FALSE(document[0].Header("Brivolt-Token"));
}

TEST_F(RemoteConfigTest, SecondRunWithTheSameAddressServesTheCacheWithoutDownloading) {
  service.SetLocatorMessage(service.DocumentUrl("config/v7.json"));
  LoadOnline();
  Restart();
  Brivolt::OfflineData::SetString("BUILD_NUMBER", "0");  // even a new build keeps a current cache
  LoadOnline();
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].cfgId, "cfg-7");
  // Restart emptied the request list, so an empty result means that this run did not download. The
  // matching "ConfigURL" lets the cache stand, and it still counts as loaded online.
  EXPECT_TRUE(service.Requests("config/v7.json").empty());
  EXPECT_TRUE(Config().isOnlineConfigLoaded);
}

// A reply without an address is an answer, not a failure: the packaged default replaces the cache
// and the online flag is set, unlike after a failed download.
TEST_F(RemoteConfigTest, LocatorRepliesWithoutAnAddressSelectThePackagedDefault) {
  const HttpReply replies[] = {
      {200, "{\"message\":\"no config for you\"}"},
      {200, "{\"message\": \"cut off"},  // not JSON: same as no address
      {200, "{}"},
  };
  for (const auto& reply : replies) {
    service.SetLocatorMessage(service.DocumentUrl("config/v7.json"));
    // Puts "cfg-7" in the cache, so the check below proves that it was overwritten.
    LoadOnline();  // something else in the cache first
    Restart();
    service.SetLocatorReply(reply);
    LoadOnline();
    ASSERT_EQ(delivered.size(), 1u) << reply.body;
    EXPECT_EQ(delivered[0], PackagedDefault()) << reply.body;
    EXPECT_EQ(Cached(), PackagedDefault()) << reply.body;
    // The fallback "unset" tells a stored empty address from one that was not stored at all.
    EXPECT_EQ(Brivolt::OfflineData::GetString("ConfigURL", "unset"), "") << reply.body;
    EXPECT_TRUE(Config().isOnlineConfigLoaded) << reply.body;
    Restart();
  }
}

TEST_F(RemoteConfigTest, FirstRunOfflineDeliversAndCachesThePackagedDefault) {
  Run(Config().LoadOfflineConfig(Collect(), true));
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0], PackagedDefault());
  EXPECT_EQ(delivered[0].levelsData->front(), "CleanToilet_1");
  EXPECT_EQ(Cached(), PackagedDefault());
  // The flag stays false, so a later check can still go online.
  EXPECT_FALSE(Config().isOnlineConfigLoaded);
}

TEST_F(RemoteConfigTest, ADocumentWithoutListsLeavesThemAbsentAndTheRestDefault) {
  service.SetDocument("config/bare.json", R"({"cfgId":"bare","reviewLevel":"not a number"})");
  service.SetLocatorMessage(service.DocumentUrl("config/bare.json"));
  LoadOnline();
  ASSERT_EQ(delivered.size(), 1u);
  // Members missing from the document take the record's own defaults, not the values of the
  // packaged file. Text in place of a number is treated the same way, leaving reviewLevel at 10.
  GameConfig expected;
  expected.cfgId = "bare";
  EXPECT_EQ(delivered[0], expected);
  EXPECT_FALSE(delivered[0].levelsData);
  EXPECT_FALSE(delivered[0].adsFrequencyDef);
  EXPECT_EQ(delivered[0].reviewLevel, 10);
  EXPECT_EQ(Cached(), expected);  // absent stays absent through the cache
}

TEST_F(RemoteConfigTest, AFailedDownloadRetriesThroughTheVerifiedProxy) {
  service.SetLocatorMessage(service.DocumentUrl("config/v7.json"));
  // The fault covers the direct route alone, so the proxy can still serve the document.
  service.SetFault("GET", "config/v7.json", {RouteFault::NONE, 503});
  LoadOnline();
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].cfgId, "cfg-7");
  const auto proxied = service.ProxyRequests();
  ASSERT_EQ(proxied.size(), 1u);
  // The proxy receives the whole address percent-encoded in one query parameter, "link".
  EXPECT_EQ(PublisherService::PercentDecode(proxied[0].query), "link=" + service.DocumentUrl("config/v7.json"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "- url: " + service.DocumentUrl("config/v7.json")));
  EXPECT_TRUE(Config().isOnlineConfigLoaded);
}

TEST_F(RemoteConfigTest, WhenTheProxyFailsTooTheCacheOrPackagedDefaultIsDelivered) {
  struct Case {
    const char* name;
    bool trustProxy;
    RouteBehaviour proxy;
  } cases[] = {
      {"proxy error", true, {RouteFault::NONE, 500}},
      {"proxy dropped", true, {RouteFault::DROP_CONNECTION}},
      {"proxy certificate not trusted", false, {}},
  };
  for (const auto& c : cases) {
    // Clears what an earlier case left. With no cached file and no stored address, the packaged
    // default is the last source left.
    Restart();
    Brivolt::Utils::DeleteSaveFile(RemoteConfig::CACHE_FILE);
    Brivolt::OfflineData::SetString("ConfigURL", "");
    // Without the CA file the proxy's certificate cannot be verified and the connection has to
    // fail.
    Settings().Set("caFile", c.trustProxy ? service.CaFile().string() : "");
    service.SetLocatorMessage(service.DocumentUrl("config/v7.json"));
    service.SetFault("GET", "config/v7.json", {RouteFault::DROP_CONNECTION});
    service.SetProxyFault(c.proxy);
    log.Clear();
    LoadOnline();
    ASSERT_EQ(delivered.size(), 1u) << c.name;
    EXPECT_EQ(delivered[0], PackagedDefault()) << c.name;
    EXPECT_FALSE(Config().isOnlineConfigLoaded) << c.name;
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "[ProxyRetry-RemoteConfig]")) << c.name;
    if (!c.trustProxy) {
      EXPECT_TRUE(service.ProxyRequests().empty()) << c.name;  // refused before any request
    }
    service.ClearProxyFault();
  }
}

TEST_F(RemoteConfigTest, ADocumentOverTheLimitIsAFailedDownloadWithItsFallback) {
  // Over the packaged limit, and over a lower one set; the proxy serves the same oversized copy.
  struct Case {
    size_t padding;
    // The packaged setting has to be tested first, because the lower limit set by the second case
    // stays in place.
    double limit;  // 0: the packaged setting
  } cases[] = {{5 << 20, 0}, {20000, 10000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.padding);
    Restart();
    Brivolt::Utils::DeleteSaveFile(RemoteConfig::CACHE_FILE);
    Brivolt::OfflineData::SetString("ConfigURL", "");
    if (c.limit > 0) Settings().Set("documentMaxBytes", c.limit);
    service.SetDocument("config/big.json", R"({"cfgId":"cfg-big","levelsData":["PoopFall_1"],"pad":")" +
                                               std::string(c.padding, ' ') + "\"}");
    service.SetLocatorMessage(service.DocumentUrl("config/big.json"));
    log.Clear();
    LoadOnline();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0], PackagedDefault());
    EXPECT_FALSE(Config().isOnlineConfigLoaded);
    // The oversized direct copy counts as a failed download, so the proxy is tried once before the
    // fallback.
    EXPECT_EQ(service.ProxyRequests().size(), 1u);
    // The message quotes the limit in force, which is 10000 in the second case.
    EXPECT_TRUE(log.Contains("larger than " + std::to_string(Brivolt::DocumentMaxBytes())));
  }
}

TEST_F(RemoteConfigTest, LocatorFailuresFallBackToTheCacheAndTryAgainLater) {
  service.SetLocatorMessage(service.DocumentUrl("config/v7.json"));
  LoadOnline();
  Restart();
  service.SetFault("POST", PublisherService::CONFIG_LOCATOR, {RouteFault::NONE, 500});
  Run(Config().StartCheckingNewConfig(Info(), Collect()));
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].cfgId, "cfg-7");  // the cache
  // Delivering from the cache does not count as an online load, and that lets the next check ask
  // the locator again.
  EXPECT_FALSE(Config().isOnlineConfigLoaded);
  EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "[Brivolt]Error: "));

  // Connectivity back with a newer document: delivered again; afterwards checking does nothing.
  service.ClearFault("POST", PublisherService::CONFIG_LOCATOR);
  service.SetDocument("config/v8.json", R"({"cfgId":"cfg-8"})");
  service.SetLocatorMessage(service.DocumentUrl("config/v8.json"));
  Run(Config().StartCheckingNewConfig(Info(), Collect()));
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_EQ(delivered[1].cfgId, "cfg-8");
  service.ClearRequests();
  // An online load has succeeded by now, so this check ends without a request and without a third
  // delivery.
  Run(Config().StartCheckingNewConfig(Info(), Collect()));
  EXPECT_EQ(delivered.size(), 2u);
  EXPECT_TRUE(service.Requests().empty());
}

TEST_F(RemoteConfigTest, MalformedDocumentsAndCachesNeverDeliverPartialRecords) {
  // The list mixes text that is not JSON with valid JSON that is not an object. Both kinds must be
  // refused in full.
  const char* bodies[] = {"{\"cfgId\": \"cut off", "[1,2,3]", "null", "<html>oops</html>"};
  for (const char* body : bodies) {
    Restart();
    Brivolt::Utils::DeleteSaveFile(RemoteConfig::CACHE_FILE);
    Brivolt::OfflineData::SetString("ConfigURL", "");
    service.SetDocument("config/bad.json", body);
    service.SetLocatorMessage(service.DocumentUrl("config/bad.json"));
    log.Clear();
    LoadOnline();
    ASSERT_EQ(delivered.size(), 1u) << body;
    EXPECT_EQ(delivered[0], PackagedDefault()) << body;
    EXPECT_FALSE(Config().isOnlineConfigLoaded) << body;
    // A stored address would make the next run take the cache as current for a document that was
    // not accepted.
    EXPECT_EQ(Brivolt::OfflineData::GetString("ConfigURL"), "") << body;
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "not a JSON object")) << body;
  }
  // A damaged cache is logged and replaced by the packaged default.
  Restart();
  // Written after Restart has cleared memory, so the loader has to face the damaged file.
  std::ofstream(dir / "save.bin", std::ios::binary) << "\xd9\xd9\xf7\xa1garbage";
  Run(Config().LoadOfflineConfig(Collect(), false));
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0], PackagedDefault());
  // The default is also written back, so the next run finds a readable cache.
  EXPECT_EQ(Cached(), PackagedDefault());
}

TEST_F(RemoteConfigTest, AnUnreadablePackagedDefaultIsLoggedAndDeliversNothing) {
  engine::store::SetAssetDirectory(dir / "no-such-assets");
  Run(Config().LoadOfflineConfig(Collect(), true));
  EXPECT_TRUE(delivered.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Config/data.bin"));
  // The asset directory is shared by the process and must be restored for later tests. The checks
  // above are EXPECT, not ASSERT, so a failure still reaches this line.
  engine::store::SetAssetDirectory(LOOLEVELS_CONTENT_DIR);
}

TEST_F(RemoteConfigTest, ASecondFullLoadWhileOneRunsEndsAtOnceWithNothing) {
  service.SetLocatorMessage(service.DocumentUrl("config/v7.json"));
  auto first = runner->StartCoroutine(Config().StartLoadingConfig(Info(), Collect()));
  auto second = runner->StartCoroutine(Config().StartLoadingConfig(Info(), Collect()));
  // The second load has already ended when StartCoroutine returns. It delivers nothing, and the
  // one locator request below belongs to the first.
  EXPECT_FALSE(second.IsRunning());
  ASSERT_TRUE(FrameUntil([&] { return !first.IsRunning(); }));
  EXPECT_EQ(delivered.size(), 1u);
  EXPECT_EQ(service.Requests(PublisherService::CONFIG_LOCATOR).size(), 1u);
}

TEST_F(RemoteConfigTest, ThePackagedDefaultMatchesItsSource) {
  // The build rewrites data.bin from data.json (tools/loolevels-config).
  const std::string bin = std::string(LOOLEVELS_CONTENT_DIR) + "/Config/data.bin";
  const auto object = engine::store::LoadObject(bin);
  ASSERT_TRUE(object);
  // Loads the binary file directly and compares it with its source. If the two drift apart, the
  // other tests that compare with PackagedDefault() lose their footing.
  EXPECT_EQ(GameConfig::FromJson(*object), PackagedDefault());
  EXPECT_TRUE(PackagedDefault().levelsData && !PackagedDefault().levelsData->empty());
}

}  // namespace
}  // namespace servicetest
