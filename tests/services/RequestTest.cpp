/*
 * Checks a service request from its construction to the classed reply, the JSON texts sent and
 * read, and the settings that requests are built from. A request test starts requests with
 * SendRequest() and calls Frame() once; that polls the client until nothing is in flight, so the
 * handles can be read straight afterwards. Replies come from a RawCapture or from the fixture's
 * local service, and a loopback port without a listener gives the refused connection. The settings
 * tests load the shared settings again, over those SetUp() pointed at the service, and read them
 * back through GameInfo and the free functions.
 */
#include <cstdlib>
#include <fstream>

#include "RawCapture.h"
#include "ServiceFixture.h"
#include "services/common/GameInfo.h"
#include "services/common/ResponseData.h"
#include "services/common/ServiceJson.h"

namespace servicetest {
namespace {

using testsupport::HttpReply;
using testsupport::RecordedRequest;

class RequestTest : public ServiceTest {};

// One row of the header table. For the token, empty and absent differ: "" is sent as a header with
// an empty value, std::nullopt sends no header. For the body they are alike: neither gives a body
// or a type.
struct HeaderCase {
  const char* name;
  std::optional<std::string> token;
  std::optional<std::string> body;
  std::optional<std::string> expectedToken;
  bool expectBody;
};

TEST_F(RequestTest, TokenAndBodyHeadersFollowWhatWasGiven) {
  const HeaderCase cases[] = {
      {"token and body", "tok-1", "{\"a\":1}", "tok-1", true},
      {"empty token still sent", "", "{\"a\":1}", "", true},
      {"no token, no header", std::nullopt, "{\"a\":1}", std::nullopt, true},
      {"empty body: no body, no type", "tok-1", "", "tok-1", false},
      {"absent body", std::nullopt, std::nullopt, std::nullopt, false},
  };
  for (const auto& c : cases) {
    // A new capture for each row, so a header left from the row before cannot satisfy a check.
    RawCapture capture;
    auto handle = Brivolt::SendRequest(
        Brivolt::Utils::GetRequest(capture.Url(), "POST", c.token, c.body, Brivolt::RequestTimeout()));
    Frame();
    // Frame() gives up after 15 seconds of real time, so completion is checked before the reply is
    // read.
    ASSERT_TRUE(handle->IsDone()) << c.name;
    EXPECT_EQ(handle->Response().status, 200) << c.name;
    EXPECT_EQ(capture.Header("Brivolt-Token"), c.expectedToken) << c.name;
    EXPECT_EQ(capture.Header("Content-Type"),
              c.expectBody ? std::optional<std::string>("application/json") : std::nullopt)
        << c.name;
    // c.body is dereferenced just for rows that expect a body, and each of those has one; the row
    // with std::nullopt takes the other branch.
    EXPECT_EQ(capture.Body(), c.expectBody ? *c.body : std::string()) << c.name;
    if (!c.expectBody) {
      // With no body the header may be missing or say 0, and value_or() accepts both.
      EXPECT_EQ(capture.Header("Content-Length").value_or("0"), "0") << c.name;
    }
  }
}

TEST_F(RequestTest, RepliesAreClassedAsNetworkHttpOrSuccess) {
  service.AddRoute("GET", "teapot", [](const RecordedRequest&) { return HttpReply{418, "no"}; });
  // 202 rather than 200 shows that success covers more than the one status.
  service.AddRoute("GET", "moved", [](const RecordedRequest&) { return HttpReply{202, "ok"}; });
  auto http = Brivolt::SendRequest(Brivolt::Utils::GetRequest(service.BaseUrl() + "teapot", "GET"));
  auto other = Brivolt::SendRequest(Brivolt::Utils::GetRequest(service.BaseUrl() + "moved", "GET"));
  // Nothing is expected to listen on this port. The connection is refused, so there is no HTTP
  // status to class and the result must be a network error.
  auto refused = Brivolt::SendRequest(Brivolt::Utils::GetRequest("http://127.0.0.1:9/", "GET"));
  Frame();
  EXPECT_TRUE(Brivolt::IsHttpError(http->Response()));
  EXPECT_FALSE(Brivolt::IsNetworkError(http->Response()));
  EXPECT_FALSE(Brivolt::IsHttpError(other->Response()) || Brivolt::IsNetworkError(other->Response()));
  EXPECT_EQ(other->Response().status, 202);
  EXPECT_TRUE(Brivolt::IsNetworkError(refused->Response()));
}

TEST_F(RequestTest, RepliesOverTheBodyLimitFailCountedAfterDecompression) {
  // White space packs to almost nothing: small on the wire, large once unpacked.
  const auto padded = [](size_t bytes) { return "\"" + std::string(bytes, ' ') + "\""; };
  service.AddRoute("GET", "big", [&](const RecordedRequest&) { return HttpReply{200, padded(3 << 20)}; });
  service.AddRoute("GET", "small", [&](const RecordedRequest&) { return HttpReply{200, padded(2000)}; });
  // The packaged limit lies between the two bodies: "small" is 2000 spaces and two quotes, 2002
  // bytes, and passes, while "big" is 3145728 + 2 = 3145730 bytes and fails. A limit of 1000 makes
  // "small" fail too, and 4 << 20 = 4194304 lets "big" through.
  struct Case {
    const char* path;
    double limit;  // 0: the packaged setting
    bool fails;
  } cases[] = {{"big", 0, true}, {"small", 1000, true}, {"small", 0, false}, {"big", 4 << 20, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.limit));
    // Loading anew takes back the limit of the row before; the third row would otherwise still run
    // under 1000. The service's addresses have to be merged in again after it.
    ASSERT_TRUE(Brivolt::Settings::Load());
    Settings().MergeJsonText(service.SettingsMembers().dump(), "test service");
    if (c.limit > 0) Settings().Set("replyMaxBytes", c.limit);
    auto handle = Brivolt::SendRequest(Brivolt::Utils::GetRequest(service.BaseUrl() + c.path, "GET"));
    Frame();
    ASSERT_TRUE(handle->IsDone());
    EXPECT_EQ(Brivolt::IsNetworkError(handle->Response()), c.fails) << handle->Response().error;
    // This holds for failed replies as well: what was kept of the body may not exceed the limit.
    EXPECT_LE(handle->Response().body.size(), Brivolt::ReplyMaxBytes());
    if (c.fails) {
      EXPECT_NE(handle->Response().error.find("larger than " + std::to_string(Brivolt::ReplyMaxBytes())),
                std::string::npos);
      // Proves that the reply travelled compressed, so the limit was applied to the unpacked size
      // and not to the few bytes on the wire.
      EXPECT_TRUE(handle->Response().Header("Content-Encoding").has_value());
    }
  }
}

TEST_F(RequestTest, AStalledReplyTimesOutAsANetworkError) {
  // The one real-time wait of the suite: a short time-out setting keeps it brief.
  Settings().Set("requestTimeout", 0.3);
  // The stall of 3000 ms is ten times the time-out of 0.3 s, so the time-out comes first, and well
  // inside the 15 seconds Frame() is ready to wait.
  service.SetFault("POST", testsupport::PublisherService::PLAYER_AUTH,
                   {testsupport::RouteFault::STALL, 0, std::chrono::milliseconds(3000)});
  auto handle = Brivolt::SendRequest(Brivolt::Utils::GetRequest(service.BaseUrl() + "player/auth", "POST", "t",
                                                                std::nullopt, Brivolt::RequestTimeout()));
  Frame();
  ASSERT_TRUE(handle->IsDone());
  EXPECT_TRUE(Brivolt::IsNetworkError(handle->Response()));
  // 28 is libcurl's CURLE_OPERATION_TIMEDOUT, which tells a time-out from a refused connection.
  EXPECT_EQ(handle->Response().curlCode, 28);
}

TEST_F(RequestTest, JsonBodiesAreCompactUtf8InDeclarationOrder) {
  Brivolt::AuthenInfo info;
  info.country = "VN";
  info.device = "Bếp \"máy\"";
  EXPECT_EQ(Brivolt::Utils::GetBodyRawFromSerializeClass(info),
            "{\"advertisingId\":\"\",\"developerDeviceId\":\"\",\"bundleId\":\"\",\"platform\":\"\",\"country\":\"VN\","
            "\"device\":\"Bếp \\\"máy\\\"\",\"osVersion\":\"\",\"bvUid\":\"\",\"facebookId\":\"\"}");
}

TEST_F(RequestTest, ResponseDataKeepsDefaultsAndIgnoresUnknownMembers) {
  EXPECT_EQ(Brivolt::ResponseData::FromJsonText("{\"message\":\"http://x/\",\"extra\":[1]}")->message, "http://x/");
  EXPECT_EQ(Brivolt::ResponseData::FromJsonText("{\"other\":1}")->message, "");
  // A member of the wrong type counts as absent: 7 leaves the default "" and the object is still
  // returned.
  EXPECT_EQ(Brivolt::ResponseData::FromJsonText("{\"message\":7}")->message, "");
  // Text that does not parse, and a root that is not an object, give no value at all, so callers
  // can tell them from an empty message.
  EXPECT_FALSE(Brivolt::ResponseData::FromJsonText("{\"message\": \"cut off").has_value());
  EXPECT_FALSE(Brivolt::ResponseData::FromJsonText("[1,2]").has_value());
}

class SettingsTest : public ServiceTest {};

TEST_F(SettingsTest, PackagedSettingsStartOfflineOnLoopback) {
  // Loaded without merging the service's members, so the values below are the packaged ones.
  ASSERT_TRUE(Brivolt::Settings::Load());
  const Brivolt::GameInfo info = Brivolt::GameInfo::Current();
  EXPECT_EQ(info.ApiUrl(), "http://127.0.0.1:9/");
  EXPECT_EQ(info.playerAuthAPI, "player/auth");
  EXPECT_EQ(info.BuildNumberValue(), 1);
  EXPECT_FALSE(Brivolt::BundleId().empty());
  EXPECT_DOUBLE_EQ(Brivolt::RequestTimeout(), 5.0);
  // Nothing listens there: a request is refused, not answered.
  auto handle = Brivolt::SendRequest(Brivolt::Utils::GetRequest(info.ApiUrl() + info.playerAuthAPI, "POST"));
  Frame();
  EXPECT_TRUE(Brivolt::IsNetworkError(handle->Response()));
}

TEST_F(SettingsTest, OverrideFileAndEnvironmentReplaceMembers) {
  const auto file = dir / "override.json";
  std::ofstream(file) << R"({"buildNumber":"42","bundleId":"com.example.other","brivoltToken":"from-file"})";
  ::setenv("LOOLEVELS_BRIVOLT_TOKEN", "from-env", 1);
  // The result is kept and asserted after unsetenv(): a failing ASSERT_TRUE leaves the test at
  // once and would leave the variable set for later tests.
  const bool ok = Brivolt::Settings::LoadForRun(file.string(), true);
  ::unsetenv("LOOLEVELS_BRIVOLT_TOKEN");
  ASSERT_TRUE(ok);
  const Brivolt::GameInfo info = Brivolt::GameInfo::Current();
  EXPECT_EQ(info.buildNumber, "42");
  // The file names a token too, so this shows that the environment wins over the file.
  EXPECT_EQ(info.brivoltToken, "from-env");
  EXPECT_EQ(info.playerAuthAPI, "player/auth");  // untouched members stay packaged
  EXPECT_EQ(Brivolt::BundleId(), "com.example.other");
  // SetUp() made the network reachable, so false here is an effect of the LoadForRun() call.
  EXPECT_FALSE(Brivolt::SDK::BrivoltSDK::IsInternetConnected());
  // A token taken from the environment must not be written to the log.
  EXPECT_FALSE(log.Contains("from-env"));
}

TEST_F(SettingsTest, BrokenOverrideFileIsLoggedAndThePackagedValuesStay) {
  const auto file = dir / "broken.json";
  std::ofstream(file) << "{\"buildNumber\": ";
  // The result is false although the packaged values are in place and usable: it reports the
  // override file, not the whole load.
  EXPECT_FALSE(Brivolt::Settings::Load(file.string()));
  EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "broken.json"));
  EXPECT_EQ(Brivolt::GameInfo::Current().buildNumber, "1");
}

// An underscore goes between a small letter and the capital after it, so a run of capitals stays
// together: apiURL becomes API_URL, not API_U_R_L. A leading capital gets no extra underscore, and
// one already in the name is not doubled.
TEST(SettingsNames, EnvironmentNamesSplitCamelCase) {
  EXPECT_EQ(Brivolt::Settings::EnvironmentName("brivoltToken"), "LOOLEVELS_BRIVOLT_TOKEN");
  EXPECT_EQ(Brivolt::Settings::EnvironmentName("brivoltToken_android"), "LOOLEVELS_BRIVOLT_TOKEN_ANDROID");
  EXPECT_EQ(Brivolt::Settings::EnvironmentName("apiURL"), "LOOLEVELS_API_URL");
  EXPECT_EQ(Brivolt::Settings::EnvironmentName("AppLovinKey"), "LOOLEVELS_APP_LOVIN_KEY");
}

}  // namespace
}  // namespace servicetest
