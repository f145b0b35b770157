/*
 * Drives the HTTP client against local servers that reply, stall, drop connections or redirect on
 * demand. A test sends a request, polls the client until the handle is done, then compares the
 * response with what the server recorded. Nothing moves unless the client is polled, so a handle
 * that has just been returned is still pending. The tests cover how outcomes are classed,
 * downloads to files, cancelling, certificates, and which headers and bodies may follow a
 * redirect. Handles may outlive their client, but servers and temporary folders must outlast the
 * requests using them.
 */
#include "platform/engine/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/store/AtomicWrite.h"
#include "platform/store/Files.h"
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <chrono>

using namespace engine::net;
using testsupport::HttpReply;
using testsupport::LocalHttpServer;
using testsupport::RecordedRequest;
using testsupport::RouteBehaviour;
using testsupport::RouteFault;

namespace {

// Network waits keep real time; this bounds them so a broken test fails instead of hanging.
bool PollUntilDone(HttpClient& client, const HttpRequestHandle& handle, double maxSeconds = 10.0) {
  // The steady clock is unaffected by changes to the system time, which could otherwise shorten or
  // stretch the limit.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  while (!handle.IsDone() && std::chrono::steady_clock::now() < deadline) {
    client.Poll();
    // Checked again after the poll, so a request that has just finished does not cost one more
    // wait.
    if (!handle.IsDone()) {
      client.Wait(20);
    }
  }
  // False means the time ran out. Callers assert on it before reading the response, which is
  // complete only once the handle is done.
  return handle.IsDone();
}

// A port that is bound but never listens: connecting to it is refused, and no one else can take it.
class ClosedPort {
 public:
  ClosedPort() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The port stays 0 from the zero initialisation, which lets the system pick a free one;
    // getsockname then reads back which it was.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
  }
  // The socket stays open for the object's lifetime, since closing it would release the port for
  // others to take.
  ~ClosedPort() { ::close(fd); }
  int fd = -1;
  int port = 0;
};

class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the six X characters in place and creates the folder, so it needs a
    // writable string and gives each object a folder of its own.
    std::string pattern = (std::filesystem::temp_directory_path() / "loolevels-net-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  // Counts the direct entries of the folder, whatever their names, so a leftover temporary or
  // partial file raises the number.
  std::size_t FileCount() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path), {}));
  }
  std::filesystem::path path;
};

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Replies with the length of the body it received, which lets the client side confirm that the
    // upload arrived whole.
    server.Route("POST", "/player/auth", [](const RecordedRequest& req) {
      return HttpReply{200,
                       "{\"bvUid\":\"u-1\",\"echo\":" + std::to_string(req.body.size()) + "}",
                       "application/json",
                       {{"X-Reply", "yes"}}};
    });
    server.Route("GET", "/ok", [](const RecordedRequest&) { return HttpReply{200, "fine", "text/plain", {}}; });
    server.Route("GET", "/empty", [](const RecordedRequest&) { return HttpReply{204, "", "text/plain", {}}; });
    // Reads the member when a request arrives, not when the route is set, so it serves the pattern
    // written below.
    server.Route("GET", "/big", [this](const RecordedRequest&) { return HttpReply{200, big, "image/png", {}}; });
    ASSERT_TRUE(server.Start());
    // A varying pattern lets a comparison notice pieces written in the wrong order, which a run of
    // one letter would hide. Stepping by 7 passes through all 26 letters before repeating: a, h,
    // o, v, c and so on.
    for (std::size_t i = 0; i < big.size(); ++i) {
      big[i] = static_cast<char>('a' + (i * 7) % 26);
    }
  }

  std::string Url(const std::string& path) const { return server.BaseUrl() + path; }

  // Members are destroyed in reverse order: the client goes first, then the server, then this
  // text, which the server's handler reads.
  std::string big = std::string(300 * 1024, 'x');
  LocalHttpServer server;
  HttpClient client;
};

}  // namespace

TEST_F(HttpClientTest, HeadersAndBodyArriveBothWays) {
  HttpRequest request;
  request.url = Url("/player/auth?v=2");
  request.method = "POST";
  request.headers = {{"Brivolt-Token", "tok-123"}, {"Content-Type", "application/json"}};
  request.body = "{\"advertisingId\":\"\",\"platform\":\"Android\"}";
  request.timeoutSeconds = 5;
  int completions = 0;
  HttpResponse seen;
  // The callback copies the response, so its content can be compared with the handle's own after
  // completion. The counter shows that it ran exactly once.
  const auto handle = client.Send(request, [&](const HttpResponse& r) {
    ++completions;
    seen = r;
  });
  // Sending only queues the work: the request cannot be done before the first poll.
  EXPECT_FALSE(handle->IsDone());
  ASSERT_TRUE(PollUntilDone(client, *handle));

  EXPECT_EQ(handle->Result(), HttpResult::SUCCESS);
  EXPECT_EQ(handle->Response().status, 200);
  // The request body above is 41 bytes long, which is the number the server echoes.
  EXPECT_EQ(handle->Response().body, "{\"bvUid\":\"u-1\",\"echo\":41}");
  // Asked for in lower case although the server sent X-Reply, because header names are matched
  // without regard to case.
  EXPECT_EQ(handle->Response().Header("x-reply").value_or(""), "yes");
  EXPECT_EQ(handle->Response().Header("Content-Type").value_or(""), "application/json");
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(seen.body, handle->Response().body);
  EXPECT_EQ(client.InFlight(), 0u);

  ASSERT_EQ(server.RequestCount(), 1u);
  const RecordedRequest sent = server.Requests()[0];
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.path, "/player/auth");
  EXPECT_EQ(sent.query, "v=2");
  EXPECT_EQ(sent.body, request.body);
  EXPECT_EQ(sent.Header("brivolt-token").value_or(""), "tok-123");
  EXPECT_EQ(sent.Header("Content-Type").value_or(""), "application/json");
  // libcurl can add an Expect header of its own to a POST and hold the body back until the server
  // agrees; none may appear here.
  EXPECT_FALSE(sent.Header("Expect").has_value());
}

TEST_F(HttpClientTest, OutcomesAreClassed) {
  // Lives until the end of the test, so its port stays refused for the whole loop.
  ClosedPort closed;
  server.SetBehaviour("GET", "/slow", {RouteFault::STALL, 0, std::chrono::milliseconds(5000)});
  server.SetBehaviour("GET", "/fail", {RouteFault::NONE, 500});
  server.SetBehaviour("GET", "/drop", {RouteFault::DROP_CONNECTION});
  server.SetBehaviour("GET", "/broken", {RouteFault::MALFORMED_BODY});

  // When no usable reply came, the status is 0 and curlCode tells why. When the server replied
  // with an error status, curlCode stays 0. A malformed body still counts as success, since the
  // client does not judge content.
  struct Case {
    std::string url;
    HttpResult result;
    long status;
    int curlCode;
    std::string errorPart;
  };
  // The codes are libcurl's: 28 is a time-out, 7 a failed connection, 18 a transfer cut short and
  // 1 an unsupported protocol. The error fragments lack their first letter so that either
  // capitalisation matches.
  const Case cases[] = {
      {Url("/ok"), HttpResult::SUCCESS, 200, 0, ""},
      {Url("/empty"), HttpResult::SUCCESS, 204, 0, ""},
      {Url("/broken"), HttpResult::SUCCESS, 200, 0, ""},
      {Url("/missing"), HttpResult::HTTP_ERROR, 404, 0, "404"},
      {Url("/fail"), HttpResult::HTTP_ERROR, 500, 0, "500"},
      {Url("/slow"), HttpResult::NETWORK_ERROR, 0, 28, "imeout"},
      {"http://127.0.0.1:" + std::to_string(closed.port) + "/ok", HttpResult::NETWORK_ERROR, 0, 7, "onnect"},
      {Url("/drop"), HttpResult::NETWORK_ERROR, 0, 18, ""},
      {"ftp://127.0.0.1/file", HttpResult::NETWORK_ERROR, 0, 1, ""},
  };
  for (const Case& c : cases) {
    HttpRequest request;
    request.url = c.url;
    // Only the stalled route meets its time-out; the others get room for a loaded machine.
    request.timeoutSeconds = c.curlCode == 28 ? 0.3 : 10.0;
    const auto handle = client.Send(request);
    ASSERT_TRUE(PollUntilDone(client, *handle)) << c.url;
    const HttpResponse& r = handle->Response();
    EXPECT_EQ(r.result, c.result) << c.url << ": " << r.error;
    EXPECT_EQ(r.status, c.status) << c.url;
    EXPECT_EQ(r.curlCode, c.curlCode) << c.url << ": " << r.error;
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.url << ": " << r.error;
    // Error text and success exclude each other: a success has no message, and any other result
    // must have one.
    EXPECT_EQ(r.result == HttpResult::SUCCESS, r.error.empty()) << c.url;
  }
}

TEST_F(HttpClientTest, MalformedBodyAndErrorBodyReachTheCaller) {
  server.SetBehaviour("GET", "/broken", {RouteFault::MALFORMED_BODY});
  server.Route("GET", "/denied", [](const RecordedRequest&) { return HttpReply{403, "{\"message\":\"no\"}"}; });
  // Both requests are in flight together, and polling for the first also advances the second.
  const auto broken = client.Send({.url = Url("/broken")});
  const auto denied = client.Send({.url = Url("/denied")});
  ASSERT_TRUE(PollUntilDone(client, *broken));
  ASSERT_TRUE(PollUntilDone(client, *denied));
  EXPECT_EQ(broken->Response().body, RouteBehaviour{}.malformedBody);
  EXPECT_EQ(denied->Result(), HttpResult::HTTP_ERROR);
  EXPECT_EQ(denied->Response().body, "{\"message\":\"no\"}");
  // For an error status the message is the server's status line, while the body stays available to
  // the caller.
  EXPECT_EQ(denied->Response().error, "HTTP/1.1 403 Forbidden");
}

TEST_F(HttpClientTest, MethodsAndBodiesAreSentAsGiven) {
  const std::pair<std::string, std::string> cases[] = {
      {"GET", ""}, {"HEAD", ""}, {"PUT", "raw\0bytes"}, {"DELETE", ""}, {"PATCH", "{}"}, {"POST", ""},
  };
  for (const auto& [method, body] : cases) {
    // HEAD is registered as GET because the server answers it from the GET route. The reply then
    // carries no body, hence the empty string expected below.
    server.Route(method == "HEAD" ? "GET" : method, "/m", [](const RecordedRequest&) { return HttpReply{200, "r"}; });
    const auto handle = client.Send({.url = Url("/m"), .method = method, .body = body});
    ASSERT_TRUE(PollUntilDone(client, *handle)) << method;
    EXPECT_EQ(handle->Result(), HttpResult::SUCCESS) << method << ": " << handle->Response().error;
    EXPECT_EQ(handle->Response().body, method == "HEAD" ? "" : "r") << method;
    // The last recorded request belongs to this round, as each round waits for its own to finish.
    const RecordedRequest sent = server.Requests().back();
    EXPECT_EQ(sent.method, method);
    EXPECT_EQ(sent.body, body) << method;
  }
}

TEST_F(HttpClientTest, HeaderInjectionIsRefusedBeforeAnythingIsSent) {
  // A line break inside a value would begin a second header line, and a name may neither contain a
  // space nor be empty.
  const std::vector<HttpHeader> bad[] = {
      {{"Brivolt-Token", "tok\r\nX-Evil: 1"}},
      {{"Bad Name", "v"}},
      {{"", "v"}},
  };
  for (const auto& headers : bad) {
    const auto handle = client.Send({.url = Url("/ok"), .headers = headers});
    // A single poll is enough, since the refusal needs no network traffic.
    client.Poll();
    ASSERT_TRUE(handle->IsDone());
    EXPECT_EQ(handle->Result(), HttpResult::NETWORK_ERROR);
    EXPECT_NE(handle->Response().error.find("invalid header"), std::string::npos);
  }
  // Checked after the loop, so it covers all the refused requests together.
  EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(HttpClientTest, DownloadStreamsToTheFileOnlyOnSuccess) {
  TempDir dir;
  const auto target = dir.path / "promo.png";
  const auto ok = client.Send({.url = Url("/big"), .downloadTo = target});
  ASSERT_TRUE(PollUntilDone(client, *ok));
  EXPECT_EQ(ok->Result(), HttpResult::SUCCESS) << ok->Response().error;
  // A download goes to the file instead of memory, so the response body stays empty.
  EXPECT_TRUE(ok->Response().body.empty());
  EXPECT_EQ(engine::store::ReadFileText(target).value_or(""), big);
  // One entry means that the finished file is there and no temporary file remains beside it.
  EXPECT_EQ(dir.FileCount(), 1u);

  // Failures leave what was there before, and no partial file.
  const auto old = dir.path / "old.png";
  ASSERT_TRUE(engine::store::WriteFileAtomic(old, "previous"));
  server.SetBehaviour("GET", "/drop", {RouteFault::DROP_CONNECTION});
  // These fail at different points: an error status, a body of 307200 bytes against a limit of
  // 1000, a broken connection, and a target folder that does not exist and is not created.
  struct Case {
    HttpRequest request;
    HttpResult result;
  };
  const Case cases[] = {
      {{.url = Url("/missing"), .downloadTo = old}, HttpResult::HTTP_ERROR},
      {{.url = Url("/big"), .downloadTo = old, .maxBodyBytes = 1000}, HttpResult::NETWORK_ERROR},
      {{.url = Url("/drop"), .downloadTo = old}, HttpResult::NETWORK_ERROR},
      {{.url = Url("/big"), .downloadTo = dir.path / "no-such-dir" / "x.png"}, HttpResult::NETWORK_ERROR},
  };
  for (const Case& c : cases) {
    const auto handle = client.Send(c.request);
    ASSERT_TRUE(PollUntilDone(client, *handle)) << c.request.url;
    EXPECT_EQ(handle->Result(), c.result) << c.request.url << ": " << handle->Response().error;
    EXPECT_EQ(engine::store::ReadFileText(old).value_or(""), "previous");
    // The two entries are promo.png from the first download and old.png; a third would be a
    // partial file.
    EXPECT_EQ(dir.FileCount(), 2u) << c.request.url;
  }
}

TEST_F(HttpClientTest, BufferedBodyOverTheLimitIsANetworkError) {
  // The same limit applies when the body is kept in memory: 307200 bytes exceed 4096, and the
  // message names the limit.
  const auto handle = client.Send({.url = Url("/big"), .maxBodyBytes = 4096});
  ASSERT_TRUE(PollUntilDone(client, *handle));
  EXPECT_EQ(handle->Result(), HttpResult::NETWORK_ERROR);
  EXPECT_NE(handle->Response().error.find("larger than 4096"), std::string::npos) << handle->Response().error;
}

TEST_F(HttpClientTest, CancelEndsTheRequestAndDropsThePartialDownload) {
  TempDir dir;
  server.SetBehaviour("GET", "/slow", {RouteFault::STALL});
  bool called = false;
  const auto handle =
      client.Send({.url = Url("/slow"), .downloadTo = dir.path / "x.bin"}, [&](const HttpResponse&) { called = true; });
  // Polls until the server has seen the request, so that the cancel normally hits a live transfer.
  // The round limit keeps the loop from hanging.
  for (int i = 0; i < 5 && server.RequestCount() == 0; ++i) {
    client.Poll();
    client.Wait(20);
  }
  handle->Cancel();
  // Cancelling takes effect at once, without another poll.
  EXPECT_TRUE(handle->IsDone());
  EXPECT_TRUE(handle->IsCancelled());
  // Gives the client a chance to run a late completion: the callback must stay silent, and the
  // request must be gone from the in-flight count.
  client.Poll();
  EXPECT_EQ(client.InFlight(), 0u);
  EXPECT_FALSE(called);
  EXPECT_EQ(dir.FileCount(), 0u);
}

TEST_F(HttpClientTest, ClientDestroyedWithRequestsInFlightCancelsThem) {
  server.SetBehaviour("GET", "/slow", {RouteFault::STALL});
  // Declared outside the block, so the handle outlives the client and its state can still be read
  // after the client's destructor has run.
  std::shared_ptr<HttpRequestHandle> handle;
  {
    HttpClient local;
    handle = local.Send({.url = Url("/slow")});
    local.Poll();
  }
  EXPECT_TRUE(handle->IsCancelled());
}

// The callback sends on the very client that is completing the first request, so the client must
// allow a new request to be added while it handles a finished one.
TEST_F(HttpClientTest, CompletionMaySendAgain) {
  std::shared_ptr<HttpRequestHandle> second;
  const auto first =
      client.Send({.url = Url("/ok")}, [&](const HttpResponse&) { second = client.Send({.url = Url("/empty")}); });
  ASSERT_TRUE(PollUntilDone(client, *first));
  // Set by the callback, so this also proves that the completion had run by the time the first
  // handle was seen as done.
  ASSERT_TRUE(second);
  ASSERT_TRUE(PollUntilDone(client, *second));
  EXPECT_EQ(second->Response().status, 204);
}

TEST(HttpsClient, PrivateCertificateIsTrustedOnlyThroughTheCaFile) {
  TempDir dir;
  const testsupport::TlsFiles tls{dir.path / "cert.pem", dir.path / "key.pem"};
  ASSERT_TRUE(testsupport::WriteSelfSignedCertificate(tls));
  LocalHttpServer server(tls);
  server.Route("GET", "/secure", [](const RecordedRequest&) { return HttpReply{200, "secret"}; });
  ASSERT_TRUE(server.Start());
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  ASSERT_EQ(server.BaseUrl().rfind("https://", 0), 0u);

  HttpClient client;
  // Must be sent before SetCaFile below, which would make the client accept the certificate. 60 is
  // libcurl's code for a failed certificate check.
  const auto untrusted = client.Send({.url = server.BaseUrl() + "/secure", .timeoutSeconds = 5});
  ASSERT_TRUE(PollUntilDone(client, *untrusted));
  EXPECT_EQ(untrusted->Result(), HttpResult::NETWORK_ERROR);
  EXPECT_EQ(untrusted->Response().curlCode, 60) << untrusted->Response().error;

  // The CA file given here belongs to this request alone; the next step sets one for the whole
  // client.
  const auto perRequest =
      client.Send({.url = server.BaseUrl() + "/secure", .timeoutSeconds = 5, .caFile = tls.certificate});
  ASSERT_TRUE(PollUntilDone(client, *perRequest));
  EXPECT_EQ(perRequest->Response().body, "secret") << perRequest->Response().error;

  client.SetCaFile(tls.certificate);
  // Carries no CA file of its own, so its success must come from the client's setting. It also
  // addresses the server as localhost.
  const auto clientWide = client.Send({.url = "https://localhost:" + std::to_string(server.Port()) + "/secure"});
  ASSERT_TRUE(PollUntilDone(client, *clientWide));
  EXPECT_EQ(clientWide->Result(), HttpResult::SUCCESS) << clientWide->Response().error;
}

// Redirects: the token header and the body stay with the origin they were meant for.
class RedirectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both servers offer the same landing routes, so the server that recorded the request shows
    // where a redirect led. The POST route returns the body it received.
    for (LocalHttpServer* s : {&origin, &other}) {
      s->Route("GET", "/land", [](const RecordedRequest&) { return HttpReply{200, "landed", "text/plain", {}}; });
      s->Route("POST", "/land", [](const RecordedRequest& r) {
        return HttpReply{200, "got " + r.body, "text/plain", {}};
      });
    }
    ASSERT_TRUE(origin.Start());
    ASSERT_TRUE(other.Start());
  }
  // A route on `from` that answers `status` with a Location of `to`.
  static void Hop(LocalHttpServer& from, const std::string& method, const std::string& path, int status,
                  std::string to) {
    // Status and target are captured by value because the handler runs after this function has
    // returned.
    from.Route(method, path, [status, to](const RecordedRequest&) {
      return HttpReply{status, "", "text/plain", {{"Location", to}}};
    });
  }
  // Puts the token on every request but a body only on a POST, so the tests can look for both at
  // the landing page.
  HttpRequest Request(const std::string& url, const std::string& method) const {
    HttpRequest r{.url = url, .method = method, .headers = {{"Brivolt-Token", "secret-token"}}, .timeoutSeconds = 5};
    if (method == "POST") r.body = "{\"developerDeviceId\":\"dev-1\",\"bvUid\":\"P-1\"}";
    return r;
  }
  LocalHttpServer origin;
  LocalHttpServer other;
  HttpClient client;
};

TEST_F(RedirectTest, TokenAndBodyNeverFollowToAnotherOrigin) {
  struct Case {
    const char* name;
    int status;
    const char* method;
    bool sameOrigin;
    HttpResult result;
    const char* body;          // of the final reply
    const char* landedMethod;  // as the target saw it; "" when nothing reached it
  } cases[] = {
      {"302 GET elsewhere: followed without the token", 302, "GET", false, HttpResult::SUCCESS, "landed", "GET"},
      {"303 POST elsewhere: a GET without body or token", 303, "POST", false, HttpResult::SUCCESS, "landed", "GET"},
      {"307 POST elsewhere: refused", 307, "POST", false, HttpResult::NETWORK_ERROR, "", ""},
      {"308 POST elsewhere: refused", 308, "POST", false, HttpResult::NETWORK_ERROR, "", ""},
      {"307 POST at home: token and body kept", 307, "POST", true, HttpResult::SUCCESS,
       "got {\"developerDeviceId\":\"dev-1\",\"bvUid\":\"P-1\"}", "POST"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both servers serve the whole table, so the records of the previous case must go before the
    // landings are counted.
    origin.ClearRequests();
    other.ClearRequests();
    LocalHttpServer& target = c.sameOrigin ? origin : other;
    // The other server listens on another port: another origin.
    Hop(origin, c.method, "/hop", c.status, (c.sameOrigin ? origin.BaseUrl() : other.BaseUrl()) + "/land");
    const auto handle = client.Send(Request(origin.BaseUrl() + "/hop", c.method));
    ASSERT_TRUE(PollUntilDone(client, *handle));
    EXPECT_EQ(handle->Result(), c.result) << handle->Response().error;
    EXPECT_EQ(handle->Response().body, c.body);
    // When the redirect stays at home, the target has also recorded the /hop request, so the
    // landings are picked out by path.
    std::vector<RecordedRequest> landed;
    for (const RecordedRequest& r : target.Requests())
      if (r.path == "/land") landed.push_back(r);
    // A refused redirect must leave no trace at the target, not even a request stripped of its
    // token.
    if (c.landedMethod[0] == '\0') {
      EXPECT_TRUE(landed.empty());
      EXPECT_NE(handle->Response().error.find("another origin"), std::string::npos);
      continue;
    }
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0].method, c.landedMethod);
    // The token must be present at home and absent elsewhere, so one comparison covers both
    // directions.
    EXPECT_EQ(landed[0].Header("Brivolt-Token").has_value(), c.sameOrigin);
    if (!c.sameOrigin) {
      EXPECT_TRUE(landed[0].body.empty());
    }
  }
}

TEST_F(RedirectTest, HttpsNeverRedirectsDownToHttp) {
  TempDir dir;
  const testsupport::TlsFiles tls{dir.path / "cert.pem", dir.path / "key.pem"};
  ASSERT_TRUE(testsupport::WriteSelfSignedCertificate(tls));
  LocalHttpServer secure(tls);
  Hop(secure, "GET", "/hop", 302, other.BaseUrl() + "/land");
  Hop(secure, "POST", "/hop", 307, other.BaseUrl() + "/land");
  secure.Route("GET", "/land", [](const RecordedRequest&) { return HttpReply{200, "secure", "text/plain", {}}; });
  // A relative Location keeps the scheme, host and port, so this hop stays on https and must be
  // followed.
  Hop(secure, "GET", "/stays-secure", 302, "/land");
  // The next route has to wait for the start, because its Location contains the port of the
  // running server.
  ASSERT_TRUE(secure.Start());
  // Same host and port under another scheme is still a step down.
  Hop(secure, "GET", "/same-host", 301, "http://127.0.0.1:" + std::to_string(secure.Port()) + "/land");
  client.SetCaFile(tls.certificate);
  for (const auto& [method, path] : {std::pair{"GET", "/hop"}, {"POST", "/hop"}, {"GET", "/same-host"}}) {
    SCOPED_TRACE(std::string(method) + " " + path);
    const auto handle = client.Send(Request(secure.BaseUrl() + path, method));
    ASSERT_TRUE(PollUntilDone(client, *handle));
    EXPECT_EQ(handle->Result(), HttpResult::NETWORK_ERROR);
    EXPECT_NE(handle->Response().error.find("https to plain http"), std::string::npos) << handle->Response().error;
  }
  // Neither the GET nor the POST reached the plain server, so the refusal came before any
  // connection was used.
  EXPECT_EQ(other.RequestCount(), 0u);
  const auto secureHop = client.Send(Request(secure.BaseUrl() + "/stays-secure", "GET"));
  ASSERT_TRUE(PollUntilDone(client, *secureHop));
  EXPECT_EQ(secureHop->Response().body, "secure") << secureHop->Response().error;
}

TEST_F(RedirectTest, ADownloadKeepsOnlyTheFinalBody) {
  TempDir dir;
  // The redirect reply has a body of its own, which must not end up in the file before or instead
  // of the final one.
  origin.Route("GET", "/art", [this](const RecordedRequest&) {
    return HttpReply{302, "a body of the redirect itself", "text/plain", {{"Location", other.BaseUrl() + "/land"}}};
  });
  const auto handle = client.Send({.url = origin.BaseUrl() + "/art", .downloadTo = dir.path / "art.png"});
  ASSERT_TRUE(PollUntilDone(client, *handle));
  EXPECT_EQ(handle->Result(), HttpResult::SUCCESS) << handle->Response().error;
  EXPECT_EQ(engine::store::ReadFileText(dir.path / "art.png").value_or(""), "landed");
  EXPECT_EQ(dir.FileCount(), 1u);
}

// The route points at itself, so only the client's own limit can end the chain. Nine requests are
// the first one plus at most eight redirects.
TEST_F(RedirectTest, EndlessRedirectsEndAsANetworkError) {
  Hop(origin, "GET", "/loop", 302, "/loop");
  const auto handle = client.Send(Request(origin.BaseUrl() + "/loop", "GET"));
  ASSERT_TRUE(PollUntilDone(client, *handle));
  EXPECT_EQ(handle->Result(), HttpResult::NETWORK_ERROR);
  EXPECT_LE(origin.RequestCount(), 9u);
}
