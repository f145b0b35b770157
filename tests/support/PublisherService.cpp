/*
 * Runs two local servers over one set of canned answers: a plain one for the game's endpoints and
 * an HTTPS proxy that finds documents by their full address on the plain one. Setters store
 * replies and documents under one mutex, and the handlers copy them out under the same mutex on
 * server threads, so a change shows from the next request on. Start() comes before any call that
 * yields an address, because the ports are picked then.
 */
#include "tests/support/PublisherService.h"

#include <unistd.h>

#include <map>
#include <mutex>

namespace testsupport {
namespace {

// mkdtemp writes the chosen name over the X's, so the pattern must be a writable string. On
// failure the path is empty, which later makes Start() return false.
std::filesystem::path MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "loolevels-publisher-XXXXXX").string();
  const char* made = ::mkdtemp(pattern.data());
  return made ? std::filesystem::path(made) : std::filesystem::path();
}

// Kept here so the test support library needs nothing beyond the engine.
std::string Base64(std::string_view text) {
  static const char* ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  // Whole groups of three bytes become four characters: "Man" gives "TWFu". The casts keep bytes
  // above 127 from sign-extending over the other bytes' bits.
  for (; i + 2 < text.size(); i += 3) {
    const unsigned v = (unsigned char)text[i] << 16 | (unsigned char)text[i + 1] << 8 | (unsigned char)text[i + 2];
    for (int k = 18; k >= 0; k -= 6) out += ALPHABET[(v >> k) & 63];
  }
  if (i < text.size()) {
    // One or two bytes are left over: "M" gives "TQ==" and "Ma" gives "TWE=".
    unsigned v = (unsigned char)text[i] << 16;
    if (i + 1 < text.size()) v |= (unsigned char)text[i + 1] << 8;
    out += ALPHABET[(v >> 18) & 63];
    out += ALPHABET[(v >> 12) & 63];
    out += i + 1 < text.size() ? ALPHABET[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

HttpReply Json(int status, const nlohmann::json& body) { return HttpReply{status, body.dump()}; }

// One certificate for the process: making a key takes longer than a whole test.
struct SharedCertificate {
  // tls is built from dir, and written needs both, so the declaration order matters.
  std::filesystem::path dir = MakeTempDir();
  TlsFiles tls{dir / "proxy-cert.pem", dir / "proxy-key.pem"};
  bool written = !dir.empty() && WriteSelfSignedCertificate(tls);
  ~SharedCertificate() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

const SharedCertificate& Certificate() {
  static SharedCertificate certificate;
  return certificate;
}

}  // namespace

struct PublisherService::Impl {
  // tls has to stay above proxy, which is constructed from it.
  TlsFiles tls = Certificate().tls;
  bool tlsWritten = Certificate().written;
  LocalHttpServer http;
  LocalHttpServer proxy{tls};

  mutable std::mutex mutex;
  HttpReply authReply = Json(200, {{"bvuid", "player-1"}});
  HttpReply locatorReply = Json(200, {{"message", ""}});
  HttpReply eventReply{200, "{}"};
  std::map<std::string, std::string> documents;  // by relative path

  // Takes a reference so that the copy is made while the lock is held; a by-value parameter would
  // be copied before that.
  HttpReply Reply(const HttpReply& reply) const {
    std::lock_guard lock(mutex);
    return reply;
  }
  std::optional<std::string> Document(const std::string& path) const {
    std::lock_guard lock(mutex);
    auto it = documents.find(path);
    if (it == documents.end()) return std::nullopt;
    return it->second;
  }
};

PublisherService::PublisherService() : impl(std::make_unique<Impl>()) {
  Impl* self = impl.get();
  AddRoute("POST", PLAYER_AUTH, [self](const RecordedRequest&) { return self->Reply(self->authReply); });
  AddRoute("POST", CONFIG_LOCATOR, [self](const RecordedRequest&) { return self->Reply(self->locatorReply); });
  AddRoute("POST", TRACKING_EVENT, [self](const RecordedRequest&) { return self->Reply(self->eventReply); });
  AddRoute("POST", TRACKING_XPROMO, [self](const RecordedRequest&) { return self->Reply(self->eventReply); });
  impl->proxy.Route("GET", std::string("/") + PROXY, [this, self](const RecordedRequest& request) {
    constexpr std::string_view KEY = "link=";
    // Everything after "link=" counts as the address, with no split at '&'. Any other query leaves
    // the link empty, which cannot start with the base and so ends in the 404.
    std::string link = request.query.rfind(KEY, 0) == 0 ? request.query.substr(KEY.size()) : std::string();
    link = PercentDecode(link);
    const std::string base = BaseUrl();
    // With the base cut off, the rest is the document's key: BaseUrl() + "rc/a.json" looks up
    // "rc/a.json".
    if (link.rfind(base, 0) == 0)
      if (auto body = self->Document(link.substr(base.size()))) return HttpReply{200, *body};
    return HttpReply{404, "{}"};
  });
}

// Impl declares the servers before the mutex and the replies, so its destructor would destroy what
// the handlers read first. Stopping here ends the serving before that.
PublisherService::~PublisherService() { Stop(); }

// Evaluated left to right: without a certificate neither server starts, and the proxy is tried
// after the plain server is up.
bool PublisherService::Start() { return impl->tlsWritten && impl->http.Start() && impl->proxy.Start(); }

void PublisherService::Stop() {
  impl->http.Stop();
  impl->proxy.Stop();
}

std::string PublisherService::BaseUrl() const { return impl->http.BaseUrl() + "/"; }
std::string PublisherService::ProxyHost() const { return "127.0.0.1:" + std::to_string(impl->proxy.Port()); }
std::filesystem::path PublisherService::CaFile() const { return impl->tls.certificate; }

nlohmann::json PublisherService::SettingsMembers() const {
  return {{"apiURL", Base64(BaseUrl())},        {"playerAuthAPI", PLAYER_AUTH}, {"remoteConfigAPI", CONFIG_LOCATOR},
          {"trackingEventAPI", TRACKING_EVENT}, {"proxyHost", ProxyHost()},     {"caFile", CaFile().string()}};
}

void PublisherService::SetPlayerId(const std::string& id) { SetPlayerAuthReply(Json(200, {{"bvuid", id}})); }

void PublisherService::SetPlayerAuthReply(HttpReply reply) {
  std::lock_guard lock(impl->mutex);
  impl->authReply = std::move(reply);
}

void PublisherService::SetLocatorMessage(const std::string& message) {
  SetLocatorReply(Json(200, {{"message", message}}));
}

void PublisherService::SetLocatorReply(HttpReply reply) {
  std::lock_guard lock(impl->mutex);
  impl->locatorReply = std::move(reply);
}

void PublisherService::SetDocument(const std::string& path, std::string body) {
  {
    // The inner block releases the mutex before the server is called. The handler looks the body
    // up again on each request, so setting a path twice serves the newer text, through the proxy
    // too.
    std::lock_guard lock(impl->mutex);
    impl->documents[path] = std::move(body);
  }
  Impl* self = impl.get();
  impl->http.Route("GET", "/" + path, [self, path](const RecordedRequest&) {
    auto body = self->Document(path);
    return body ? HttpReply{200, *body} : HttpReply{404, "{}"};
  });
}

std::string PublisherService::DocumentUrl(const std::string& path) const { return BaseUrl() + path; }

void PublisherService::SetEventReply(HttpReply reply) {
  std::lock_guard lock(impl->mutex);
  impl->eventReply = std::move(reply);
}

void PublisherService::AddRoute(const std::string& method, const std::string& path, LocalHttpServer::Handler handler) {
  impl->http.Route(method, "/" + path, std::move(handler));
}

void PublisherService::SetFault(const std::string& method, const std::string& path, RouteBehaviour behaviour) {
  impl->http.SetBehaviour(method, "/" + path, std::move(behaviour));
}

void PublisherService::ClearFault(const std::string& method, const std::string& path) {
  impl->http.ClearBehaviour(method, "/" + path);
}

void PublisherService::SetProxyFault(RouteBehaviour behaviour) {
  impl->proxy.SetBehaviour("GET", std::string("/") + PROXY, std::move(behaviour));
}

void PublisherService::ClearProxyFault() { impl->proxy.ClearBehaviour("GET", std::string("/") + PROXY); }

std::vector<RecordedRequest> PublisherService::Requests() const { return impl->http.Requests(); }

std::vector<RecordedRequest> PublisherService::Requests(std::string_view path) const {
  std::vector<RecordedRequest> matching;
  std::string full = "/";
  full += path;
  // Requests() returns a fresh copy that lives as long as the loop, so its elements can be moved
  // out.
  for (auto& request : impl->http.Requests())
    if (request.path == full) matching.push_back(std::move(request));
  return matching;
}

std::vector<RecordedRequest> PublisherService::ProxyRequests() const { return impl->proxy.Requests(); }

void PublisherService::ClearRequests() {
  impl->http.ClearRequests();
  impl->proxy.ClearRequests();
}

// Parsing runs with exceptions off and comments allowed. A body that fails to parse comes back as
// discarded and is turned into null, not dropped, so index i here still matches index i of
// Requests(path).
std::vector<nlohmann::json> PublisherService::Batches(std::string_view path) const {
  std::vector<nlohmann::json> batches;
  for (const auto& request : Requests(path))
    batches.push_back(nlohmann::json::parse(request.body, nullptr, false, true));
  for (auto& batch : batches)
    if (batch.is_discarded()) batch = nullptr;
  return batches;
}

LocalHttpServer& PublisherService::Http() { return impl->http; }
LocalHttpServer& PublisherService::Proxy() { return impl->proxy; }

// "%2F" becomes 2 * 16 + 15 = 47, which is '/'. A '%' without two hex digits after it is copied as
// it stands, so "100%" is unchanged, and '+' is not turned into a space.
std::string PublisherService::PercentDecode(std::string_view text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace testsupport
