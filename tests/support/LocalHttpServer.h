#pragma once
// A real HTTP(S) server on 127.0.0.1 for tests, on a port the system picks.
//
// Routes are matched by method and exact path (the query string is not part of the path).
// Every request that reaches the server is recorded (method, path, query, headers, body) before
// its handler runs, so a request whose handler stalls is visible too. A request with no route
// gets 404. Per route, a behaviour can replace the normal answer: a fixed status, a stall, a
// dropped connection (headers sent, then the connection closed before the body), or a malformed
// body. Handlers run on the server's worker threads; everything here is safe to call from the
// test's thread while requests are served.
//
// Usage:
//   testsupport::LocalHttpServer server;
//   server.Route("POST", "/player/auth", [](const auto& req) { return testsupport::HttpReply{200, "{}"}; });
//   ASSERT_TRUE(server.Start());
//   ... send to server.BaseUrl() + "/player/auth" ...
//   server.Requests()[0].body
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

struct RecordedRequest {
  std::string method;
  std::string path;
  std::string query;  // the raw text after '?', or ""
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // First header of that name, compared without case.
  std::optional<std::string> Header(std::string_view name) const;
};

struct HttpReply {
  int status = 200;
  std::string body{};
  std::string contentType = "application/json";
  std::vector<std::pair<std::string, std::string>> headers{};
};

enum class RouteFault { NONE, STALL, DROP_CONNECTION, MALFORMED_BODY };

struct RouteBehaviour {
  RouteFault fault = RouteFault::NONE;
  // Non-zero: the reply's status is this one (with the handler's body, or an empty one).
  int status = 0;
  // STALL: how long the handler waits before answering normally; zero waits until Stop().
  std::chrono::milliseconds stall{0};
  // MALFORMED_BODY: sent as the body with the route's content type (JSON by default).
  std::string malformedBody = "{\"message\": \"cut off";
};

// Certificate and key files (PEM) that make the server speak HTTPS.
struct TlsFiles {
  std::filesystem::path certificate;
  std::filesystem::path privateKey;
};

// Writes a fresh self-signed certificate for "127.0.0.1" and "localhost" (valid one day) and its
// key; a client trusts it by using the certificate file as its CA file.
bool WriteSelfSignedCertificate(const TlsFiles& files);

class LocalHttpServer {
 public:
  using Handler = std::function<HttpReply(const RecordedRequest&)>;

  LocalHttpServer();
  explicit LocalHttpServer(TlsFiles tls);
  ~LocalHttpServer();  // Stop()
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // Routes and behaviours may be set before or after Start.
  void Route(std::string method, std::string path, Handler handler);
  void SetBehaviour(std::string method, std::string path, RouteBehaviour behaviour);
  void ClearBehaviour(const std::string& method, const std::string& path);

  // Binds and starts serving on its own thread; false when the server could not bind (or was
  // already stopped: a server starts once).
  bool Start();
  // Releases stalled handlers, stops serving and joins the thread; safe to call twice.
  void Stop();

  int Port() const;
  // "http://127.0.0.1:PORT" (https with TlsFiles), no trailing slash.
  std::string BaseUrl() const;

  std::vector<RecordedRequest> Requests() const;
  std::size_t RequestCount() const;
  void ClearRequests();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace testsupport
