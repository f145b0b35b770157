/*
 * Checks how the device describes itself and how it obtains the player id from the publisher
 * service. Tests set the platform knobs, the stored "BVUID" preference or the service's reply, run
 * Init and RequestingBVUID, then compare the device object, the preference, the recorded requests
 * and the log. Reset drops what the device holds in memory but not the preference, so the
 * table-driven tests rewrite both before each case.
 */
#include "ServiceFixture.h"
#include "framework/common/OfflineData.h"
#include "services/common/GameInfo.h"

namespace servicetest {
namespace {

using testsupport::HttpReply;
using testsupport::PublisherService;

class DeviceInfoTest : public ServiceTest {
 protected:
  // Init, then one player-id request; returns what the callback got (none: no callback).
  std::optional<std::string> RequestId() {
    Device().Init(nullptr);
    std::optional<std::string> got;
    Run(Device().RequestingBVUID(Brivolt::GameInfo::Current(), [&](const std::string& id) { got = id; }));
    return got;
  }
};

TEST_F(DeviceInfoTest, InitDescribesTheDeviceAndCallsBackOnce) {
  int calls = 0;
  Device().Init([&] { ++calls; });
  Device().Init([&] { ++calls; });
  // The second Init brings no second callback, so a caller must not wait for one on a device that
  // is already described.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Device().Platform(), "Android");
  EXPECT_EQ(Device().AdvertisingID(), "ad-1234");
  EXPECT_EQ(Device().LimitedAdTrackingInteger(), 0);
  EXPECT_EQ(Device().Country(), "VN");
  EXPECT_FALSE(Device().DeviceModel().empty());
  EXPECT_FALSE(Device().OsVersion().empty());
  // A GUID in text form: 32 hex digits and 4 hyphens.
  EXPECT_EQ(Device().DeveloperDeviceID().size(), 36u);
  EXPECT_TRUE(log.Contains("[DeviceInfo]Getting Country: VN"));
}

TEST_F(DeviceInfoTest, DeviceIdIsGeneratedOnceAndKept) {
  Device().Init(nullptr);
  const std::string first = Device().DeveloperDeviceID();
  // Acts as a restart: the second Init has to find the same id again from what was saved on disk.
  Device().Reset();
  Device().Init(nullptr);
  EXPECT_EQ(Device().DeveloperDeviceID(), first);
  EXPECT_TRUE(std::filesystem::exists(dir / "device_id"));
}

TEST_F(DeviceInfoTest, CountryLookupFailureIsLoggedAndRetriedOnRead) {
  // Both sources of the country are emptied: the knob here, and the locale through "C", which has
  // no territory.
  Brivolt::SDK::DevicePlatform::Knobs().countryCode = "";
  ::setenv("LC_ALL", "C", 1);
  Device().Init(nullptr);
  // Reads the field itself, because Country() would repeat the lookup and log a second kind of
  // error.
  EXPECT_EQ(Device().country, "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "[DeviceInfo]AndroidSDK.GetCountryCode"));
  EXPECT_EQ(Device().Country(), "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "[DeviceInfo-country]"));
  ::setenv("LC_ALL", "pt_br.UTF-8", 1);
  // No new Init is needed: reading an empty country looks it up again, and "pt_br" gives "BR" in
  // upper case.
  EXPECT_EQ(Device().Country(), "BR");
  ::unsetenv("LC_ALL");
}

TEST_F(DeviceInfoTest, NoAdvertisingIdMeansUnknownWithTrackingLimited) {
  Brivolt::SDK::DevicePlatform::Knobs().advertisingId = "";
  bool called = false;
  Device().Init([&] { called = true; });
  EXPECT_TRUE(called);
  EXPECT_EQ(Device().AdvertisingID(), "UNKNOWN");
  // The limit knob was not touched; a missing advertising id is enough to report tracking as
  // limited.
  EXPECT_EQ(Device().LimitedAdTrackingInteger(), 1);
}

TEST_F(DeviceInfoTest, PlayerIdRequestSendsTheDeviceAndStoresTheId) {
  Settings().Set("brivoltToken_android", "android-token");
  service.SetPlayerId("bv-42");
  EXPECT_EQ(RequestId(), "bv-42");
  EXPECT_EQ(Device().BVUID(), "bv-42");
  EXPECT_EQ(Brivolt::OfflineData::GetString("BVUID"), "bv-42");
  const auto requests = service.Requests(PublisherService::PLAYER_AUTH);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Header("Brivolt-Token"), "android-token");
  EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
  // Compared on the raw text, since nlohmann::json sorts object members by key and would lose the
  // order they were sent in.
  EXPECT_EQ(MemberOrder(requests[0].body),
            (std::vector<std::string>{"advertisingId", "developerDeviceId", "bundleId", "platform", "country", "device",
                                      "osVersion", "bvUid", "facebookId"}));
  const auto body = nlohmann::json::parse(requests[0].body);
  EXPECT_EQ(body["advertisingId"], "ad-1234");
  EXPECT_EQ(body["bundleId"], Brivolt::BundleId());
  EXPECT_EQ(body["platform"], "Android");
  EXPECT_EQ(body["country"], "VN");
  EXPECT_EQ(body["bvUid"], "");
  EXPECT_EQ(body["facebookId"], "");
  // The id prefixes every tagged log line from now on.
  log.Clear();
  Brivolt::Logger::Important("hello");
  EXPECT_TRUE(log.Contains("[Brivolt][bv-42]hello"));
}

// The first member decides. Its key matches "bvuid" in several spellings of upper and lower case,
// while a matching key in second place, as with "a-4", is not looked for and gives an empty id
// without an error. Text without a colon is the one case that logs.
TEST_F(DeviceInfoTest, PlayerIdReplyCases) {
  struct Case {
    const char* body;
    const char* expected;
    bool errorLogged;
  } cases[] = {
      {"{\"bvuid\":\"a-1\"}", "a-1", false},
      {"{\"BVUID\":\"a-2\"}", "a-2", false},
      {"{\"bvUid\": \"a-3\"}", "a-3", false},
      {"{\"other\":\"x\",\"bvuid\":\"a-4\"}", "", false},
      {"no colon here", "", true},
  };
  for (const auto& c : cases) {
    Device().Reset();
    // Clears the id stored by the case before, so that it cannot be loaded by the next Init and
    // pass for a result.
    Brivolt::OfflineData::SetString("BVUID", "");
    log.Clear();
    service.SetPlayerAuthReply(HttpReply{200, c.body});
    EXPECT_EQ(RequestId(), c.expected) << c.body;
    EXPECT_EQ(log.Contains(engine::LogLevel::ERROR, "no ':'"), c.errorLogged) << c.body;
  }
}

// The id becomes part of tagged log lines, so a line break or escape sequence in it would alter
// the log, and a huge one would swell it. A refused id reaches neither the callback nor the
// preference.
TEST_F(DeviceInfoTest, AnUnacceptableIdIsAnInvalidReplyAndTheIdIsAskedAgain) {
  const std::string cases[] = {
      std::string(20000, 'x'),  // far too long for every log line and the preference file
      "a\n[Brivolt] forged",    // a raw line break
      "a\\n[Brivolt] forged",   // an escaped one, kept as written by the split
      "a b",
      "id\x1b[31m",
      "caf\xc3\xa9",  // space, terminal escape, beyond ASCII
  };
  for (const std::string& id : cases) {
    SCOPED_TRACE(id.substr(0, 20));
    Device().Reset();
    Brivolt::OfflineData::SetString("BVUID", "");
    log.Clear();
    service.SetPlayerAuthReply(HttpReply{200, "{\"bvuid\":\"" + id + "\"}"});
    EXPECT_EQ(RequestId(), "");
    EXPECT_EQ(Brivolt::OfflineData::GetString("BVUID"), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "no acceptable player id"));
    // The error for the 20000-character id must not quote it whole either.
    for (const auto& line : log.Lines()) EXPECT_LT(line.text.size(), 1000u);
  }
  // The longest acceptable id is taken; asked again later, a good reply is stored.
  const std::string longest(Brivolt::DeviceInfo::MAX_BVUID_LENGTH, 'a');
  // No Reset comes before this request, so it also shows that a refused reply leaves the device
  // able to ask again.
  service.SetPlayerAuthReply(HttpReply{200, "{\"bvuid\":\"" + longest + "\"}"});
  EXPECT_EQ(RequestId(), longest);
  EXPECT_EQ(Brivolt::OfflineData::GetString("BVUID"), longest);
}

TEST_F(DeviceInfoTest, AnUnacceptableStoredIdIsDroppedAtInit) {
  Brivolt::OfflineData::SetString("BVUID", "bad\nid");
  Device().Init(nullptr);
  // The stored id has to pass a check as well, and a bad one is removed from the preference, not
  // merely skipped in memory.
  EXPECT_EQ(Device().BVUID(), "");
  EXPECT_EQ(Brivolt::OfflineData::GetString("BVUID"), "");
}

TEST_F(DeviceInfoTest, AnotherFirstMemberClearsTheIdButKeepsTheStoredOne) {
  Brivolt::OfflineData::SetString("BVUID", "stored-1");
  service.SetPlayerAuthReply(HttpReply{200, "{\"id\":\"x\"}"});
  EXPECT_EQ(RequestId(), "");
  // The preference outlives the cleared id, so a later Init can load "stored-1" again.
  EXPECT_EQ(Brivolt::OfflineData::GetString("BVUID"), "stored-1");
}

// Init loads "kept-1" from the preference and the failed request hands that same id to the
// callback. Status 201 brings no new id either, but is not logged as an error.
TEST_F(DeviceInfoTest, FailuresKeepThePreviousIdAndStillCallBack) {
  struct Case {
    const char* name;
    testsupport::RouteBehaviour behaviour;
    bool logged;
  } cases[] = {
      {"http error", {testsupport::RouteFault::NONE, 500}, true},
      {"other status", {testsupport::RouteFault::NONE, 201}, false},
      {"dropped", {testsupport::RouteFault::DROP_CONNECTION}, true},
  };
  for (const auto& c : cases) {
    Device().Reset();
    Brivolt::OfflineData::SetString("BVUID", "kept-1");
    log.Clear();
    service.SetFault("POST", PublisherService::PLAYER_AUTH, c.behaviour);
    EXPECT_EQ(RequestId(), "kept-1") << c.name;
    EXPECT_EQ(log.Contains(engine::LogLevel::ERROR, "Authen Error with message: "), c.logged) << c.name;
  }
  service.SetFault("POST", PublisherService::PLAYER_AUTH, {testsupport::RouteFault::NONE, 500});
  Device().Reset();
  // With an id present the log prefix would contain it, so the id is emptied to match the exact
  // text "[Brivolt]500 - ".
  Brivolt::OfflineData::SetString("BVUID", "");
  log.Clear();
  RequestId();
  EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "[Brivolt]500 - Authen Error with message: "));
}

TEST_F(DeviceInfoTest, LimitedAdTrackingSendsAndKeepsAnEmptyAdvertisingId) {
  Brivolt::SDK::DevicePlatform::Knobs().limitAdTracking = true;
  Device().Init(nullptr);
  EXPECT_EQ(Device().LimitedAdTrackingInteger(), 1);
  RequestId();
  // Empty, not "UNKNOWN": that value is used when the platform has no advertising id.
  EXPECT_EQ(Device().AdvertisingID(), "");
  EXPECT_EQ(nlohmann::json::parse(service.Requests(PublisherService::PLAYER_AUTH)[0].body)["advertisingId"], "");
}

TEST_F(DeviceInfoTest, ASecondRequestInFlightEndsSilently) {
  Device().Init(nullptr);
  int calls = 0;
  auto count = [&](const std::string&) { ++calls; };
  auto first = runner->StartCoroutine(Device().RequestingBVUID(Brivolt::GameInfo::Current(), count));
  auto second = runner->StartCoroutine(Device().RequestingBVUID(Brivolt::GameInfo::Current(), count));
  // The second coroutine has already ended when StartCoroutine returns, without a request or a
  // callback of its own.
  EXPECT_FALSE(second.IsRunning());
  ASSERT_TRUE(FrameUntil([&] { return !first.IsRunning(); }));
  EXPECT_EQ(calls, 1);
  // The flag has to be cleared at the end, or later requests would be turned away like the second
  // one.
  EXPECT_FALSE(Device().isRequestingBVUID);
  EXPECT_EQ(service.Requests(PublisherService::PLAYER_AUTH).size(), 1u);
}

TEST_F(DeviceInfoTest, TokensNeverReachTheLog) {
  Settings().Set("brivoltToken_android", "secret-android-token");
  // The failing status forces the error path, which writes to the log and so could expose the
  // token.
  service.SetFault("POST", PublisherService::PLAYER_AUTH, {testsupport::RouteFault::NONE, 500});
  RequestId();
  for (const auto& line : log.Lines())
    EXPECT_EQ(line.text.find("secret-android-token"), std::string::npos) << line.text;
}

}  // namespace
}  // namespace servicetest
