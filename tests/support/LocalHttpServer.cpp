/*
 * Runs a small HTTP or HTTPS server on the loopback address, records the requests it gets and
 * answers them from a table of routes. One catch-all handler passes requests to Serve, which looks
 * up the method and path, applies a fault if one is set, and builds the reply. Tests change routes
 * and read the records from their own threads, so one mutex guards the routes, the requests and
 * the stopping flag. Start works once per object; Stop first wakes stalled requests and then joins
 * the listening thread. A helper at the end writes the certificate and key that the HTTPS form
 * loads.
 */
#include "tests/support/LocalHttpServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <strings.h>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

namespace testsupport {

// Ignores case and returns the first match. Sizes are compared first, so Content does not match
// Content-Type.
std::optional<std::string> RecordedRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) {
      return value;
    }
  }
  return std::nullopt;
}

struct LocalHttpServer::Impl {
  // The two parts are set independently: a route may have a handler, a behaviour or both, and
  // either is enough to avoid a 404.
  struct RouteEntry {
    Handler handler;
    std::optional<RouteBehaviour> behaviour;
  };
  using Key = std::pair<std::string, std::string>;

  std::unique_ptr<httplib::Server> server;
  bool tls = false;
  std::thread thread;
  int port = -1;

  mutable std::mutex mutex;
  std::condition_variable released;
  bool stopping = false;
  std::map<Key, RouteEntry> routes;
  std::vector<RecordedRequest> requests;

  void Serve(const httplib::Request& req, httplib::Response& res);
};

void LocalHttpServer::Impl::Serve(const httplib::Request& req, httplib::Response& res) {
  RecordedRequest recorded;
  recorded.method = req.method;
  recorded.path = req.path;
  if (const auto mark = req.target.find('?'); mark != std::string::npos) {
    // Taken undecoded from the target: /a?x=1 gives x=1.
    recorded.query = req.target.substr(mark + 1);
  }
  for (const auto& [key, value] : req.headers) {
    // The server adds these itself; they were not sent.
    if (key != "REMOTE_ADDR" && key != "REMOTE_PORT" && key != "LOCAL_ADDR" && key != "LOCAL_PORT") {
      recorded.headers.emplace_back(key, value);
    }
  }
  recorded.body = req.body;

  Handler handler;
  std::optional<RouteBehaviour> behaviour;
  {
    // The handler and behaviour are copied out so that the lock is free while they are used. A
    // handler may then call Requests() or Route() without deadlock, and a stalled request does not
    // block others.
    std::lock_guard lock(mutex);
    // Recorded before the lookup, so requests that end in a 404 are counted too.
    requests.push_back(recorded);
    // HEAD is answered by the GET route, though it is recorded as HEAD.
    const auto it = routes.find({req.method == "HEAD" ? "GET" : req.method, req.path});
    if (it != routes.end()) {
      handler = it->second.handler;
      behaviour = it->second.behaviour;
    }
  }
  if (!handler && !behaviour) {
    res.status = 404;
    res.set_content("no route", "text/plain");
    return;
  }

  const RouteFault fault = behaviour ? behaviour->fault : RouteFault::NONE;
  if (fault == RouteFault::STALL) {
    std::unique_lock lock(mutex);
    // A positive stall is an upper limit; zero or less waits until Stop(). Either way the request
    // then goes on to its normal reply.
    if (behaviour->stall.count() > 0) {
      released.wait_for(lock, behaviour->stall, [this] { return stopping; });
    } else {
      released.wait(lock, [this] { return stopping; });
    }
  }

  HttpReply reply = handler ? handler(recorded) : HttpReply{200, "", "application/json", {}};
  // Status 0 means no override. With 503 set and a handler that replies 200 with a body, the
  // client gets 503 and still gets that body.
  if (behaviour && behaviour->status != 0) {
    reply.status = behaviour->status;
    if (!handler) {
      reply.body.clear();
    }
  }
  for (const auto& [key, value] : reply.headers) {
    res.set_header(key, value);
  }
  res.status = reply.status;
  if (fault == RouteFault::DROP_CONNECTION) {
    // The headers promise a body that never comes: the provider fails and the socket closes.
    const std::size_t promised = reply.body.empty() ? 64 : reply.body.size();
    res.set_content_provider(promised, reply.contentType,
                             [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
    return;
  }
  res.set_content(fault == RouteFault::MALFORMED_BODY ? behaviour->malformedBody : reply.body, reply.contentType);
}

LocalHttpServer::LocalHttpServer() : impl(std::make_unique<Impl>()) {
  impl->server = std::make_unique<httplib::Server>();
}

LocalHttpServer::LocalHttpServer(TlsFiles tls) : impl(std::make_unique<Impl>()) {
  // Unusable certificate files do not show here; Start() finds out through is_valid() and returns
  // false.
  impl->server = std::make_unique<httplib::SSLServer>(tls.certificate.c_str(), tls.privateKey.c_str());
  impl->tls = true;
}

LocalHttpServer::~LocalHttpServer() { Stop(); }

// Creates the entry if needed and leaves any behaviour on it alone, so Route and SetBehaviour may
// come in either order.
void LocalHttpServer::Route(std::string method, std::string path, Handler handler) {
  std::lock_guard lock(impl->mutex);
  impl->routes[{std::move(method), std::move(path)}].handler = std::move(handler);
}

void LocalHttpServer::SetBehaviour(std::string method, std::string path, RouteBehaviour behaviour) {
  std::lock_guard lock(impl->mutex);
  impl->routes[{std::move(method), std::move(path)}].behaviour = std::move(behaviour);
}

// The handler stays. A route that had only a behaviour answers 404 again.
void LocalHttpServer::ClearBehaviour(const std::string& method, const std::string& path) {
  std::lock_guard lock(impl->mutex);
  const auto it = impl->routes.find({method, path});
  if (it != impl->routes.end()) {
    it->second.behaviour.reset();
  }
}

bool LocalHttpServer::Start() {
  // A second Start() on a running server changes nothing and reports success.
  if (impl->thread.joinable()) {
    return true;
  }
  if (impl->port > 0) {
    return false;  // stopped servers stay stopped
  }
  httplib::Server& server = *impl->server;
  if (!server.is_valid()) {
    return false;
  }
  const auto serve = [this](const httplib::Request& req, httplib::Response& res) { impl->Serve(req, res); };
  // Matches every path, so Serve alone decides what is a 404.
  const char* any = R"(/.*)";
  server.Get(any, serve);
  server.Post(any, serve);
  server.Put(any, serve);
  server.Patch(any, serve);
  server.Delete(any, serve);
  server.Options(any, serve);
  server.set_keep_alive_timeout(1);
  // Binding happens before the thread starts, so the port is known once Start() returns, and the
  // system picks a free one.
  impl->port = server.bind_to_any_port("127.0.0.1");
  if (impl->port <= 0) {
    return false;
  }
  // Lets the wait below end if listening fails at once, since is_running() would then never become
  // true.
  auto listenEnded = std::make_shared<std::atomic<bool>>(false);
  impl->thread = std::thread([&server, listenEnded] {
    server.listen_after_bind();
    listenEnded->store(true);
  });
  // stop() is ignored until the accept loop runs, so Stop() right after Start() would hang.
  while (!server.is_running() && !listenEnded->load()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Wakes stalled requests before joining, because the listening thread does not end while a request
// is still being served. The flag is set under the mutex so that a request about to wait can't
// miss the wake-up. Later calls find no thread to join and do nothing more.
void LocalHttpServer::Stop() {
  {
    std::lock_guard lock(impl->mutex);
    impl->stopping = true;
  }
  impl->released.notify_all();
  if (impl->thread.joinable()) {
    impl->server->stop();
    impl->thread.join();
  }
}

int LocalHttpServer::Port() const { return impl->port; }

std::string LocalHttpServer::BaseUrl() const {
  return std::string(impl->tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(impl->port);
}

// Returns a copy, so the caller can go through it while new requests arrive.
std::vector<RecordedRequest> LocalHttpServer::Requests() const {
  std::lock_guard lock(impl->mutex);
  return impl->requests;
}

std::size_t LocalHttpServer::RequestCount() const {
  std::lock_guard lock(impl->mutex);
  return impl->requests.size();
}

void LocalHttpServer::ClearRequests() {
  std::lock_guard lock(impl->mutex);
  impl->requests.clear();
}

namespace {

bool AddExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // The certificate is passed as both issuer and subject because it signs itself.
  X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  if (extension == nullptr) {
    return false;
  }
  const bool added = X509_add_ext(cert, extension, -1) == 1;
  // X509_add_ext stores its own copy, so this one is freed whether or not adding worked.
  X509_EXTENSION_free(extension);
  return added;
}

bool WritePem(const std::filesystem::path& path, const std::function<int(std::FILE*)>& write) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return false;
  }
  const bool ok = write(file) == 1;
  // fclose comes first so that the file is closed even after a failed write, and its result
  // catches data that could not be flushed.
  return std::fclose(file) == 0 && ok;
}

}  // namespace

bool WriteSelfSignedCertificate(const TlsFiles& files) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  bool ok = key != nullptr && cert != nullptr;
  if (ok) {
    // Version numbers start at zero, so 2 means X.509 v3, which extensions need.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from a minute ago, so a small clock difference does not make it not yet valid, and for
    // one day from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 60 * 60);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    // Clients that check the address look for it in the alternative names. Signing comes last
    // because the signature covers everything set before it; X509_sign returns the signature size,
    // hence the test for more than zero.
    ok = AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE") &&
         AddExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign") &&
         AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
         X509_sign(cert, key, EVP_sha256()) > 0;
  }
  ok = ok && WritePem(files.certificate, [cert](std::FILE* f) { return PEM_write_X509(f, cert); }) &&
       WritePem(files.privateKey,
                [key](std::FILE* f) { return PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr); });
  // Both free functions accept null, so this also cleans up when creating the key or certificate
  // failed.
  X509_free(cert);
  EVP_PKEY_free(key);
  return ok;
}

}  // namespace testsupport
