// The service's endpoints as the game calls them, over real HTTP to the real binary: tokens,
// refused bodies, and each endpoint's round trip on SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <httplib.h>

#include "tests/service_e2e/ServiceProcess.h"
#include "tests/support/LocalHttpServer.h"

namespace servicetest {
namespace {

using json = nlohmann::json;

const char* BUNDLE = "com.brivolt.loolevels";

// An empty bvUid asks for a new player id; a known one should be confirmed.
json Auth(const std::string& bvUid) {
  return {{"advertisingId", ""}, {"developerDeviceId", "dev-1"}, {"bundleId", BUNDLE}, {"platform", "Android"},
          {"country", "FR"},     {"device", "Pixel"},            {"osVersion", "14"},  {"bvUid", bvUid},
          {"facebookId", ""}};
}

// Time and session id are fixed, so however many events a test sends they count as one session.
json Event(const std::string& name, const std::string& value) {
  return {{"eventName", name}, {"value", value}, {"timeInMs", 1700000000000LL}, {"id", "session-1"},
          {"cfgId", "cfg"},    {"appVersion", "0.1.0-1"}};
}

// The player id and the device details stand once on the batch and hold for every event in it.
json Batch(const std::string& bvUid, std::vector<json> events) {
  return {{"bundleId", BUNDLE},  {"country", "FR"},         {"device", "Pixel"}, {"platform", "Android"},
          {"bvUid", bvUid},      {"osVersion", "14"},       {"bvSdkVersion", "0.1.4"},
          {"subMessages", events}};
}

std::string ReadBytes(const std::filesystem::path& p) {
  // Binary mode keeps the bytes as they are for exact comparisons. A file that cannot be opened
  // reads as an empty string.
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives each test its own directory and service process. The service does not start by itself: a
// test first changes the settings if it needs to, then calls StartOn and returns if Stopped() is
// true.
class LocalServiceTest : public testing::Test {
 protected:
  void StartOn(Engine engine) {
    std::string database;
    if (engine == Engine::POSTGRES) {
      std::string why;
      const std::string url = PostgresUrl(why);
      // GTEST_SKIP and the ASSERT macros return only from this function, not from the test that
      // called it. That is why callers have to ask Stopped() afterwards.
      if (url.empty()) GTEST_SKIP() << why;
      database = FreshPostgresDatabase(url);
      // SQLite is selected by passing an empty database, so an empty name here would run the
      // PostgreSQL case on the wrong engine.
      ASSERT_FALSE(database.empty());
    }
    ASSERT_TRUE(service.Start(database)) << service.Log();
  }
  // True when the test cannot go on (skipped or failed to start).
  bool Stopped() const { return IsSkipped() || HasFatalFailure(); }
  std::string app() const { return service.AppToken(); }
  std::string events() const { return service.EventToken(); }

  // Declared before the service, which takes its path. Destruction runs the other way round, so
  // the service object goes before its directory.
  TempDir dir{"endpoints"};
  ServiceProcess service{dir.path};
};

TEST_F(LocalServiceTest, EveryEndpointRefusesAWrongOrMissingToken) {
  StartOn(Engine::SQLITE);
  if (Stopped()) return;
  // Which token each endpoint expects; the other service token is as wrong as any.
  const std::pair<const char*, bool> endpoints[] = {
      {"player/auth", false},      {"rc/config", false},           {"tracking/event", true},
      {"tracking/xpromo", true},   {"player/promo/fetch/v2", true}, {"player/messages", false},
      {"player/messages/send", false}, {"player/messages/mark", false}, {"player/data/fetch", false},
      {"player/data/save", false}, {"player/push/registration", false}, {"rc/build", false}};
  const std::string wrong = "not-the-token", empty;
  for (const auto& [path, usesEventToken] : endpoints) {
    const std::string other = usesEventToken ? app() : events();
    // The null pointer stands for a request without the token. It needs the cast because a braced
    // list in a range-for must have a single element type.
    for (const std::string* token : {&wrong, &empty, &other, static_cast<const std::string*>(nullptr)}) {
      // The body lacks required members as well, so a 401 shows that the token is checked before
      // the body.
      Reply r = service.Post(path, "{}", token);
      EXPECT_EQ(r.status, 401) << path;
      EXPECT_EQ(r.body, "wrong Brivolt-Token\n") << path;
    }
    // The right token gets past the check (to the body's check here).
    const std::string right = usesEventToken ? events() : app();
    EXPECT_EQ(service.Post(path, "{}", &right).status, 400) << path;
  }
  // The dashboard takes its key from the query and not from the token header.
  EXPECT_EQ(service.Get("dashboard/api?key=wrong").status, 401);
  EXPECT_EQ(service.Get("dashboard").status, 401);
  EXPECT_EQ(service.Get("dashboard/api?key=" + service.DashboardKey()).status, 200);
}

TEST_F(LocalServiceTest, BadBodiesGetA400WithAOneLineReasonAndUnknownPaths404) {
  StartOn(Engine::SQLITE);
  if (Stopped()) return;
  // The broken batches are copies of this one with a single member changed, so each can be refused
  // for one reason only.
  const json goodBatch = Batch("p1", {Event("open", "")});
  json noValue = goodBatch, badTime = goodBatch, noName = goodBatch;
  noValue["subMessages"][0].erase("value");
  badTime["subMessages"][0]["timeInMs"] = "12";
  noName["subMessages"][0]["eventName"] = "";
  json badLocator = {{"bundleId", BUNDLE}, {"bvUid", ""}, {"platform", "Android"}, {"buildNumber", "1"}};
  json noData = {{"bvUid", "p"}, {"facebookId", "f"}, {"bundleId", BUNDLE}};
  // The data member is a string that must itself hold JSON text. This one has an unquoted key and
  // no closing brace.
  json notJsonData = {{"bvUid", "p"}, {"facebookId", "f"}, {"bundleId", BUNDLE}, {"data", "{Currency:3"}};
  // 70000 characters and 8 of JSON around them exceed 65536. The text is valid JSON, so size is
  // the only ground for refusal.
  const std::string huge = "{\"a\":\"" + std::string(70000, 'x') + "\"}";
  struct Case {
    const char* path;
    std::string body;
    const char* reason;
  };
  // The reasons are compared word for word, so a change of wording in the service has to be made
  // here too. Errors within a batch name the index of the event, as in subMessages[0].
  const Case cases[] = {
      {"player/auth", "{\"advertisingId\":", "the body is not valid JSON"},
      {"player/auth", "", "the body is empty"},
      {"player/auth", "[1,2]", "not a JSON object"},
      {"player/auth", json{{"bvUid", ""}}.dump(), "member \"advertisingId\" is missing"},
      {"rc/config", badLocator.dump(), "member \"buildNumber\" must be an integer"},
      {"tracking/event", Batch("", {Event("open", "")}).dump(), "member \"bvUid\" must not be empty"},
      {"tracking/event", Batch("p1", {}).dump(), "member \"subMessages\" is empty"},
      {"tracking/event", noValue.dump(), "subMessages[0]: member \"value\" is missing"},
      {"tracking/event", badTime.dump(), "subMessages[0]: member \"timeInMs\" must be an integer"},
      {"tracking/xpromo", noName.dump(), "subMessages[0]: member \"eventName\" must not be empty"},
      {"player/data/save", noData.dump(), "member \"data\" is missing"},
      {"player/data/save", notJsonData.dump(), "member \"data\" is not a JSON object text"},
      {"rc/build", huge, "the body is over 65536 bytes"},
  };
  for (const Case& c : cases) {
    // rfind with position 0 tests for a prefix. The tracking endpoints take the event token and
    // the other paths in this table the app token; with the wrong one the answer would be 401 and
    // not 400.
    const std::string token = std::string(c.path).rfind("tracking/", 0) == 0 ? events() : app();
    Reply r = service.Post(c.path, c.body, &token);
    EXPECT_EQ(r.status, 400) << c.path << " " << c.reason;
    EXPECT_EQ(r.body, std::string(c.reason) + "\n") << c.path;
  }
  EXPECT_EQ(service.Get("player/nothing").status, 404);
  // No token is sent, yet the answer is 404 and not 401: an unknown path is reported as such
  // before any token matters.
  EXPECT_EQ(service.Post("player/nothing", "{}", nullptr).status, 404);
  // The escaped slash must not lead out of config/ to the service's own settings, and names that
  // start with a dot are not served as artwork.
  EXPECT_EQ(service.Get("config/..%2Fservice.json").status, 404);
  EXPECT_EQ(service.Get("promo/art/.hidden").status, 404);
  // Nothing of the refused batches was stored.
  EXPECT_EQ(service.Figures()["events"], 0);
}

TEST_F(LocalServiceTest, WithACertificateItSpeaksHttpsOnly) {
  const testsupport::TlsFiles tls{dir.path / "cert.pem", dir.path / "key.pem"};
  ASSERT_TRUE(testsupport::WriteSelfSignedCertificate(tls));
  // The certificate paths have to be in the settings before StartOn, because the service is
  // launched with them.
  json settings = service.Settings();
  settings["certificate"] = tls.certificate.string();
  settings["privateKey"] = tls.privateKey.string();
  service.WriteSettings(settings);
  StartOn(Engine::SQLITE);
  if (Stopped()) return;
  const std::string base = service.BaseUrl();
  ASSERT_EQ(base.rfind("https://127.0.0.1:", 0), 0u) << base;
  // The base address ends in a slash, which is cut off because the client takes only scheme, host
  // and port.
  httplib::Client client(base.substr(0, base.size() - 1));
  // A self-signed certificate is its own issuer, so naming it as the authority lets verification
  // stay switched on.
  client.set_ca_cert_path(tls.certificate.c_str());
  client.enable_server_certificate_verification(true);
  auto reply = client.Post("/rc/build", {{"Brivolt-Token", app()}},
                           json{{"bundleId", BUNDLE}, {"platform", "android"}}.dump(), "application/json");
  ASSERT_TRUE(reply) << httplib::to_string(reply.error());
  EXPECT_EQ(reply->body, R"({"message":"1"})");
  httplib::Client plain("http://" + base.substr(8, base.size() - 9));
  // A server waiting for a TLS handshake may never answer plain HTTP, so the wait is kept short.
  plain.set_read_timeout(2, 0);
  auto refused = plain.Get("/dashboard");
  // No reply at all is as good a refusal as an error status.
  EXPECT_TRUE(!refused || refused->status >= 400);
}

// Adds the engine parameter to the existing fixture. WithParamInterface is used because
// TestWithParam would bring in a second testing::Test base.
class LocalServiceRoundTrip : public LocalServiceTest, public testing::WithParamInterface<Engine> {};

// One long scenario on a single service: later steps build on the player id, events and messages
// of earlier ones, and the figures after the restart count all of them. A request added here can
// change those totals.
TEST_P(LocalServiceRoundTrip, EachEndpointAnswersAsTheGameReadsIt) {
  StartOn(GetParam());
  if (Stopped()) return;
  const std::string a = app(), e = events();
  // Player ids: issued once, kept when the game quotes a known one.
  Reply first = service.Post("player/auth", Auth("").dump(), &a);
  ASSERT_EQ(first.status, 200) << first.body;
  const std::string id = first.Json()["bvuid"];
  EXPECT_EQ(id.size(), 32u);
  // The id must be free of characters that have a meaning in JSON text.
  EXPECT_EQ(id.find_first_of(":{}\""), std::string::npos);
  EXPECT_EQ(service.Post("player/auth", Auth(id).dump(), &a).Json()["bvuid"], id);
  // An id the service never issued is replaced by a new one, which makes this the second player in
  // the figures below.
  EXPECT_NE(service.Post("player/auth", Auth("unknown-id").dump(), &a).Json()["bvuid"], "unknown-id");

  // The locator names the served document; an edit gives a new address; the proxy serves it too.
  const json locate = {{"bundleId", BUNDLE}, {"bvUid", id}, {"platform", "Android"}, {"buildNumber", 1}};
  const std::string address = service.Post("rc/config", locate.dump(), &a).Json()["message"];
  ASSERT_EQ(address.rfind(service.BaseUrl() + "config/", 0), 0u) << address;
  EXPECT_EQ(address.find('?'), std::string::npos) << "the proxy takes the address unencoded in its query";
  // Get takes paths relative to the base address, so the base is cut from every link the service
  // hands out.
  const std::string docPath = address.substr(service.BaseUrl().size());
  Reply doc = service.Get(docPath);
  EXPECT_EQ(doc.status, 200);
  EXPECT_EQ(doc.Json()["levelsData"], json::parse(ReadBytes(SourceDir() / "content/Config/data.json"))["levelsData"]);
  EXPECT_EQ(doc.body, ReadBytes(service.Dir() / "documents/default.json"));
  EXPECT_EQ(service.Get("game/proxy?link=" + address).body, doc.body);
  // The proxy serves only the service's own documents and does not fetch other hosts.
  EXPECT_EQ(service.Get("game/proxy?link=http://example.org/elsewhere").status, 404);
  // The temporary stream closes at the end of the statement, so the new text is on disk before the
  // next request.
  std::ofstream(service.Dir() / "documents/default.json", std::ios::trunc) << R"({"cfgId":"edited"})";
  const std::string edited = service.Post("rc/config", locate.dump(), &a).Json()["message"];
  EXPECT_NE(edited, address);
  EXPECT_EQ(service.Get(edited.substr(service.BaseUrl().size())).Json()["cfgId"], "edited");
  std::ofstream(service.Dir() / "documents/default.json", std::ios::trunc) << "{not json";
  // A document that does not parse gives a normal reply with an empty address.
  EXPECT_EQ(service.Post("rc/config", locate.dump(), &a).Json()["message"], "");

  // Events: stored and counted per name and level, on both channels.
  EXPECT_EQ(service.Post("tracking/event",
                         Batch(id, {Event("level_attempts_1", "CleanToilet_1"), Event("completed_level_1", "CleanToilet_1"),
                                    Event("level_attempts_2", "PoopFall_1"), Event("open", "")})
                             .dump(),
                         &e)
                .body,
            "{}");
  // Both tracking endpoints take the same batch format and token, and this event turns up in the
  // same counts as the others.
  EXPECT_EQ(service.Post("tracking/xpromo", Batch(id, {Event("impression_cross_promo", "c1")}).dump(), &e).status, 200);

  // Promotions: never the asking game; artwork and pings served by the service itself.
  std::ofstream(service.Dir() / "promotions.json", std::ios::trunc)
      << json::array({{{"name", "Self"}, {"bundleId", BUNDLE}},
                      {{"name", "Tub Tumble"}, {"campaignId", "tt 1"}, {"bundleId", "com.brivolt.tubtumble"},
                       {"image", "tubtumble.png"}, {"resolution", "128x128"}}})
             .dump();
  Reply promos = service.Post("player/promo/fetch/v2",
                              json{{"bvUid", id}, {"platform", "Android"}, {"bundleId", BUNDLE}}.dump(), &e);
  ASSERT_EQ(promos.status, 200);
  // Two promotions are configured, but the one with the asking game's bundleId is left out.
  ASSERT_EQ(promos.Json().size(), 1u) << promos.body;
  // Compared as raw text because nlohmann::json sorts members by name, so the parsed object no
  // longer shows the order that was sent.
  EXPECT_EQ(promos.body.rfind(R"([{"imageLink":")", 0), 0u) << "members in the record's order: " << promos.body;
  const json promo = promos.Json()[0];
  EXPECT_EQ(promo["name"], "Tub Tumble");
  EXPECT_EQ(promo["resolution"], "128x128");
  const std::string base = service.BaseUrl();
  EXPECT_EQ(service.Get(promo["imageLink"].get<std::string>().substr(base.size())).body,
            ReadBytes(SourceDir() / "content/cp_def_img.bin"));
  // Fetching the link is itself the ping: it is counted later as promo_impression.
  EXPECT_EQ(service.Get(promo["impressionLink"].get<std::string>().substr(base.size())).status, 200);

  // Messages: sent, listed for the recipient in order with the six members, marked read.
  const json sendA = {{"bundleId", BUNDLE}, {"fromFacebookId", "fa"}, {"toFacebookId", "fb"},
                      {"message", "1 heart"}, {"messageType", "gift"}, {"text", "A sent you a heart"}};
  json sendB = sendA;
  sendB["fromFacebookId"] = "fc";
  json other = sendA;
  other["messageType"] = "invite";
  // All three go to the same recipient, but the inbox asks for gifts, so the invite must not be
  // listed.
  for (const json& m : {sendA, sendB, other}) ASSERT_EQ(service.Post("player/messages/send", m.dump(), &a).status, 200);
  const json inbox = {{"bundleId", BUNDLE}, {"facebookId", "fb"}, {"messageType", "gift"}};
  Reply listed = service.Post("player/messages", inbox.dump(), &a);
  ASSERT_EQ(listed.Json().size(), 2u) << listed.body;
  EXPECT_EQ(listed.Json()[0]["fromFacebookId"], "fa");
  EXPECT_EQ(listed.Json()[1]["fromFacebookId"], "fc");
  // Checks the order of neighbouring members, which is again visible only in the raw text.
  EXPECT_NE(listed.body.find(R"("messageType":"gift","expiredAt":)"), std::string::npos) << listed.body;
  EXPECT_TRUE(listed.Json()[0]["expiredAt"].is_number_integer());
  const std::string messageId = listed.Json()[0]["messageId"];
  EXPECT_EQ(service.Post("player/messages/mark", json{{"bundleId", BUNDLE}, {"messageId", messageId}}.dump(), &a).status,
            200);
  // Marking a message takes it off the list: two gifts become one.
  EXPECT_EQ(service.Post("player/messages", inbox.dump(), &a).Json().size(), 1u);
  EXPECT_EQ(service.Post("player/messages/mark", json{{"bundleId", BUNDLE}, {"messageId", "nope"}}.dump(), &a).status,
            404);

  // Cloud save: nothing yet, then the uploaded text back, then the newer one.
  const json fetch = {{"bvUid", id}, {"facebookId", "fb"}, {"bundleId", BUNDLE}};
  // A player without a save gets an empty string and not an error.
  EXPECT_EQ(service.Post("player/data/fetch", fetch.dump(), &a).body, R"({"data":""})");
  json save = fetch;
  save["data"] = R"({"Currency":3})";
  EXPECT_EQ(service.Post("player/data/save", save.dump(), &a).status, 200);
  save["data"] = R"({"Currency":7})";
  EXPECT_EQ(service.Post("player/data/save", save.dump(), &a).status, 200);
  // The newer save replaces the older one. The save is JSON text inside a JSON string, which is
  // why its quotes are escaped.
  EXPECT_EQ(service.Post("player/data/fetch", fetch.dump(), &a).body, R"({"data":"{\"Currency\":7}"})");

  // Push registration and the store's build number.
  EXPECT_EQ(service.Post("player/push/registration",
                         json{{"token", "fcm-1"}, {"platform", "FCM"}, {"bvUid", id}, {"bundleId", BUNDLE}, {"country", "FR"}}
                             .dump(),
                         &a)
                .status,
            200);
  EXPECT_EQ(service.Post("rc/build", json{{"bundleId", BUNDLE}, {"platform", "android"}}.dump(), &a).body,
            R"({"message":"1"})");

  // All of it survives a restart.
  service.Stop();
  // Started without a database argument, the service has to return to the storage it had before.
  ASSERT_TRUE(service.Start());
  json figures = service.Figures();
  EXPECT_EQ(figures["engine"], EngineName(GetParam()));
  EXPECT_EQ(figures["players"], 2);
  EXPECT_EQ(figures["sessions"], 1);
  // The number at the end of an event name becomes the level and the event's value its name. Level
  // 1 was attempted and completed, level 2 only attempted; the open event belongs to no level and
  // is absent.
  EXPECT_EQ(figures["funnel"], json::parse(R"([{"level":1,"name":"CleanToilet_1","attempts":1,"completions":1},
                                                {"level":2,"name":"PoopFall_1","attempts":1,"completions":0}])"));
  // Starting from zero means a count missing from the list fails the checks below.
  int attempts2 = 0, impressions = 0, pings = 0;
  for (const json& c : figures["counts"]) {
    if (c["name"] == "level_attempts" && c["level"] == 2) attempts2 = c["count"];
    if (c["name"] == "impression_cross_promo") impressions = c["count"];
    if (c["name"] == "promo_impression") pings = c["count"];
  }
  EXPECT_EQ(attempts2, 1);
  EXPECT_EQ(impressions, 1);
  EXPECT_EQ(pings, 1);
  // The message marked read before the restart stays off the list.
  EXPECT_EQ(service.Post("player/messages", inbox.dump(), &a).Json().size(), 1u);
  EXPECT_EQ(service.Post("player/data/fetch", fetch.dump(), &a).body, R"({"data":"{\"Currency\":7}"})");
}

// Runs the scenario once for each engine, with the engine's name in the test name. The PostgreSQL
// run is skipped when no server address is available.
INSTANTIATE_TEST_SUITE_P(Storage, LocalServiceRoundTrip, testing::Values(Engine::SQLITE, Engine::POSTGRES),
                         [](const auto& info) { return EngineName(info.param); });

}  // namespace
}  // namespace servicetest
