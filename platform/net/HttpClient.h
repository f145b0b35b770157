#pragma once
// Asynchronous HTTP client, polled once per frame from the main thread.
//
// Send() queues a request and returns its handle at once; nothing happens on the network until
// Poll(), which advances every transfer without blocking and finishes those that are complete.
// The owner calls Poll() once per frame (before the updates, so a sequence waiting on a handle
// sees it done in the same frame). A finished request is classed as:
//   NETWORK_ERROR  the exchange failed (no connection, refused, time-out, TLS, name resolution,
//                  body over the size limit, download file not writable): `curlCode` says which
//                  (7 refused, 28 time-out) and `error` says it in words;
//   HTTP_ERROR     a reply with status >= 400; `error` is its status line, `body` its body;
//   SUCCESS        any other reply; read `status` (callers decide what counts, usually 200).
// Certificates are always verified; a CA file (client-wide or per request) adds trust for a
// private certificate. Only http and https are spoken. Redirects (at most 8) are followed but
// never from https down to http; to another origin (scheme, host, port) the request's own
// headers are not sent, and one that would send its body there is refused (a network error).
// Time-outs run on real time, whatever the game clock does, and cover every redirect.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::net {

enum class HttpResult : std::uint8_t { IN_PROGRESS, SUCCESS, HTTP_ERROR, NETWORK_ERROR, CANCELLED };

const char* HttpResultName(HttpResult result);

struct HttpHeader {
  std::string name;
  std::string value;
};

struct HttpRequest {
  std::string url{};
  std::string method = "GET";
  std::vector<HttpHeader> headers{};
  std::string body{};                  // raw bytes, sent as they are
  double timeoutSeconds = 0.0;         // whole exchange; 0 waits as long as it takes
  std::filesystem::path downloadTo{};  // empty: keep the body in memory; else stream it there
  std::uint64_t maxBodyBytes = 0;      // 0: no limit; a longer body aborts as a network error
  std::filesystem::path caFile{};      // empty: the client's CA file, else the system's store
};

struct HttpResponse {
  HttpResult result = HttpResult::IN_PROGRESS;
  long status = 0;
  std::string body;                 // empty when streamed to a file
  std::vector<HttpHeader> headers;  // of the final reply, in arrival order
  std::string error;
  int curlCode = 0;

  // First header of that name, compared without case.
  std::optional<std::string> Header(std::string_view name) const;
};

struct HttpTransfer;

class HttpRequestHandle {
 public:
  bool IsDone() const { return response.result != HttpResult::IN_PROGRESS; }
  bool IsCancelled() const { return response.result == HttpResult::CANCELLED; }
  HttpResult Result() const { return response.result; }
  const HttpResponse& Response() const { return response; }
  // Done at once as CANCELLED; the transfer is dropped (and a partial download deleted) at the
  // next Poll. Cancelling a finished request does nothing.
  void Cancel();

 private:
  friend class HttpClient;
  friend struct HttpTransfer;
  HttpResponse response;
};

class HttpClient {
 public:
  // Called from Poll() once the request is done (not when it was cancelled).
  using Completion = std::function<void(const HttpResponse&)>;

  HttpClient();
  // Requests still in flight end as CANCELLED; their partial downloads are deleted.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  std::shared_ptr<HttpRequestHandle> Send(HttpRequest request, Completion onDone = {});

  // Advances every transfer without blocking; completions run here, after the bookkeeping,
  // in the order the transfers finished. A completion may Send() again.
  void Poll();

  // Blocks until network activity or at most the given time; for tools and tests, never the
  // frame loop.
  void Wait(int maxMilliseconds);

  std::size_t InFlight() const;
  void SetCaFile(const std::filesystem::path& caFile);
  void SetUserAgent(std::string userAgent);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace engine::net
