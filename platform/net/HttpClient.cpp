/*
 * Runs HTTP and HTTPS requests on one libcurl multi handle without starting a thread of its own,
 * so nothing moves unless the caller keeps calling Poll. Send validates and configures a request
 * and queues it as a transfer; each Poll drives the sockets, gathers transfers that ended, failed
 * to start or were cancelled, restarts those with an acceptable redirect and finishes the rest. A
 * transfer collects its reply through libcurl callbacks, in memory or in a temporary file that is
 * renamed over the target only on success. Completion callbacks run last in Poll, after the
 * finished transfers have been destroyed.
 */
#include "platform/net/HttpClient.h"

#include "platform/engine/log/Log.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

namespace engine::net {

namespace fs = std::filesystem;

namespace {

// FollowRedirect counts before it compares, so the eighth redirect is still followed and the ninth
// is refused.
constexpr long MAX_REDIRECTS = 8;

// libcurl's global setup has to happen before its other calls and once per process, however many
// clients are made; call_once also covers clients constructed on different threads.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsTokenChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

// Empty text is refused explicitly because all_of is true for an empty range.
bool IsToken(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), IsTokenChar); }

// CR, LF or NUL in a value would let it add headers of its own.
bool IsSafeHeaderValue(std::string_view text) {
  // The length 3 is needed: built from the bare literal, the view would end at the NUL and never
  // search for it.
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// The result is a view into the argument, so OnHeader copies it into a string before libcurl
// reuses its buffer.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Header names are compared without regard to case, so a caller's "content-type" also suppresses
// the default one. Sizes are compared first because the views need not end in a NUL.
bool HasHeader(const std::vector<HttpHeader>& headers, std::string_view name) {
  return std::any_of(headers.begin(), headers.end(), [&](const HttpHeader& h) {
    return h.name.size() == name.size() && strncasecmp(h.name.data(), name.data(), name.size()) == 0;
  });
}

// Loopback never goes through a proxy (a test server, a local tool); the user's own list is kept.
std::string NoProxyList() {
  std::string list = "localhost,127.0.0.1,::1";
  // The first variable that is set and not empty wins, the lowercase name before the uppercase
  // one; the two lists are not merged.
  for (const char* name : {"no_proxy", "NO_PROXY"}) {
    if (const char* value = std::getenv(name); value != nullptr && value[0] != '\0') {
      list += ',';
      list += value;
      break;
    }
  }
  return list;
}

// The temporary file sits in the target's own directory so that the final rename stays on one file
// system. For target maps/a.bin, process 41 and counter 0 the result is maps/.a.bin.part-41-0; the
// process id and the counter keep simultaneous downloads of one target apart.
fs::path DownloadTempPath(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  std::string name(1, '.');
  name += target.filename().string();
  name += ".part-";
  name += std::to_string(::getpid());
  name += '-';
  name += std::to_string(counter.fetch_add(1));
  return target.parent_path() / name;
}

// Scheme, host and port: what a redirect must keep for the caller's headers and body to follow.
struct Origin {
  std::string scheme;
  std::string host;
  std::string port;
  // Compares the three strings exactly as stored, so it relies on OriginOf having lowercased
  // scheme and host and filled in the port.
  bool operator==(const Origin&) const = default;
};

// Returns nothing when the address cannot be parsed or lacks one of the three parts, which
// FollowRedirect treats as a refusal.
std::optional<Origin> OriginOf(const std::string& url) {
  CURLU* parsed = curl_url();
  std::optional<Origin> origin;
  if (parsed != nullptr && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* parts[3] = {};
    const CURLUPart names[3] = {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT};
    bool complete = true;
    for (int i = 0; i < 3; ++i) {
      // CURLU_DEFAULT_PORT supplies the scheme's usual port when none is written, so an https
      // address without a port equals the same host with an explicit 443.
      complete = curl_url_get(parsed, names[i], &parts[i], CURLU_DEFAULT_PORT) == CURLUE_OK && complete;
    }
    if (complete) {
      origin = Origin{parts[0], parts[1], parts[2]};
      for (std::string* text : {&origin->scheme, &origin->host}) {
        std::transform(text->begin(), text->end(), text->begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      }
    }
    // The strings belong to libcurl's allocator and were copied above. Entries that were not
    // filled are still null, which curl_free accepts.
    for (char* part : parts) {
      curl_free(part);
    }
  }
  curl_url_cleanup(parsed);
  return origin;
}

// Other 3xx codes, such as 304, are ordinary replies and go to the caller.
bool IsRedirectStatus(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

// Everything one request needs while it runs. libcurl keeps raw pointers to this object, its error
// buffer, its header list and its request body, so it must stay at one address; the client
// therefore holds it through a unique_ptr.
struct HttpTransfer {
  // Shared with the caller. The response lives in the handle, so it outlasts the transfer.
  std::shared_ptr<HttpRequestHandle> handle;
  HttpClient::Completion onDone;
  HttpRequest request;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  std::FILE* file = nullptr;
  fs::path tempPath;
  // Body bytes of the current hop only; FollowRedirect sets it back to zero.
  std::uint64_t received = 0;
  bool tooLarge = false;
  bool writeFailed = false;
  std::string statusLine;
  std::string startError;  // set when the request could not even be started
  std::string url;         // where the current hop goes
  int redirects = 0;
  std::string refusal;  // set when a redirect was not followed
  // Taken once at construction and not reset by redirects, so all hops draw on the same time-out.
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  char errorBuffer[CURL_ERROR_SIZE] = {};

  HttpResponse& Response() { return handle->response; }

  // The easy handle goes first because it still refers to the header list. It must already have
  // left the multi handle, which is the job of Impl::Remove.
  ~HttpTransfer() {
    if (easy != nullptr) {
      curl_easy_cleanup(easy);
    }
    curl_slist_free_all(headerList);
    DiscardFile();
  }

  // Can be called repeatedly: each step clears what it released. After a successful CommitFile
  // both members are empty and nothing is removed.
  void DiscardFile() {
    if (file != nullptr) {
      std::fclose(file);
      file = nullptr;
    }
    if (!tempPath.empty()) {
      ::unlink(tempPath.c_str());
      tempPath.clear();
    }
  }

  // Makes the streamed body durable, then moves it into place.
  bool CommitFile() {
    // Syncing before the rename keeps the target name from pointing at data that has not reached
    // the disk after a crash.
    const bool flushed = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (!flushed || !closed || ::rename(tempPath.c_str(), request.downloadTo.c_str()) != 0) {
      Log::Error("HttpClient: cannot store download at " + request.downloadTo.string() + ": " + std::strerror(errno));
      DiscardFile();
      return false;
    }
    // The temporary name no longer exists, so DiscardFile must have nothing left to unlink.
    tempPath.clear();
    return true;
  }

  // libcurl takes any return value other than the byte count as an order to abort, reported as a
  // general write error. The flags set here let Finish give the real reason.
  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<HttpTransfer*>(user);
    const size_t bytes = size * count;
    if (self->handle->IsCancelled()) {
      return 0;
    }
    // Counted before the check, so a body of exactly the limit passes. With a limit of 100 and 90
    // bytes received, a chunk of 10 is kept, while a chunk of 11 makes 101 and is dropped whole. A
    // limit of 0 means none.
    self->received += bytes;
    if (self->request.maxBodyBytes != 0 && self->received > self->request.maxBodyBytes) {
      self->tooLarge = true;
      return 0;
    }
    if (self->file != nullptr) {
      if (std::fwrite(data, 1, bytes, self->file) != bytes) {
        self->writeFailed = true;
        return 0;
      }
    } else {
      self->Response().body.append(data, bytes);
    }
    return bytes;
  }

  // libcurl passes one complete header line per call. The split is at the first colon, so a value
  // such as 10:30:00 stays whole, and the blank line that ends the headers has no colon and is
  // skipped.
  static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<HttpTransfer*>(user);
    const size_t bytes = size * count;
    const std::string_view line(data, bytes);
    if (self->handle->IsCancelled()) {
      return 0;
    }
    if (line.starts_with("HTTP/")) {
      // A new status line: an interim or redirected reply's headers are not this reply's.
      self->statusLine = std::string(Trim(line));
      self->Response().headers.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
      self->Response().headers.push_back(
          {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    }
    return bytes;
  }
};

struct HttpClient::Impl {
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<HttpTransfer>> transfers;
  fs::path caFile;
  std::string userAgent = "LooLevels/0.1";
  // The environment is read once, when the client is constructed; later changes to the variables
  // have no effect on it.
  std::string noProxy = NoProxyList();

  std::string Prepare(HttpTransfer& t);
  void SetHeaders(HttpTransfer& t);
  bool SetRemainingTimeout(HttpTransfer& t);
  bool FollowRedirect(HttpTransfer& t, CURLcode code);
  void Finish(HttpTransfer& t, CURLcode code);
  // A transfer with a startError was never added to the multi handle, so there is nothing to take
  // out.
  void Remove(HttpTransfer& t) {
    if (t.easy != nullptr && t.startError.empty()) {
      curl_multi_remove_handle(multi, t.easy);
    }
  }
};

// Configures the easy handle; returns why the request cannot start, or "".
std::string HttpClient::Impl::Prepare(HttpTransfer& t) {
  const HttpRequest& r = t.request;
  if (!IsToken(r.method)) {
    return "invalid method '" + r.method + "'";
  }
  for (const HttpHeader& h : r.headers) {
    if (!IsToken(h.name) || !IsSafeHeaderValue(h.value)) {
      return "invalid header '" + h.name + "'";
    }
  }
  // Written as a negated comparison so that NaN fails too; infinity is caught by isfinite. Zero is
  // allowed and means no time-out.
  if (!(r.timeoutSeconds >= 0.0) || !std::isfinite(r.timeoutSeconds)) {
    return "invalid time-out";
  }
  t.easy = curl_easy_init();
  if (t.easy == nullptr) {
    return "cannot create a transfer";
  }
  CURL* e = t.easy;
  t.url = r.url;
  curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
  // Lets Poll get from a finished easy handle back to its transfer.
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  // Keeps libcurl from using signals for time-outs, which would affect the whole process.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are followed here, hop by hop, so each one is checked before anything is resent.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // A certificate file named in the request takes precedence over the client's.
  const fs::path& ca = r.caFile.empty() ? caFile : r.caFile;
  if (!ca.empty()) {
    curl_easy_setopt(e, CURLOPT_CAINFO, ca.c_str());
  }
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_USERAGENT, userAgent.c_str());
  curl_easy_setopt(e, CURLOPT_NOPROXY, noProxy.c_str());
  SetRemainingTimeout(t);
  // This lets libcurl refuse a reply by its announced size; OnBody still counts, because a reply
  // need not announce one.
  if (r.maxBodyBytes != 0) {
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes));
  }
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);

  if (!r.body.empty() || r.method == "POST") {
    // The explicit size allows bodies that contain NUL bytes. POSTFIELDS keeps only the pointer,
    // so the body has to stay untouched in the transfer's request while it is being sent.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
    if (r.method != "POST") {
      // Replaces only the verb; the body is still sent the way a POST sends it.
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    }
  } else if (r.method == "HEAD") {
    // Setting just the verb would leave libcurl waiting for a body that a HEAD reply does not
    // have.
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  } else if (r.method != "GET") {
    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
  }

  SetHeaders(t);

  // Done last, so a request rejected by the earlier checks leaves no file behind. O_EXCL makes the
  // open fail instead of reusing an existing file.
  if (!r.downloadTo.empty()) {
    t.tempPath = DownloadTempPath(r.downloadTo);
    const int fd = ::open(t.tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    t.file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (t.file == nullptr) {
      // Saved at once, because the close and unlink below may change errno.
      const std::string reason = std::strerror(errno);
      if (fd >= 0) {
        ::close(fd);
      }
      ::unlink(t.tempPath.c_str());
      t.tempPath.clear();
      return "cannot create download file " + r.downloadTo.string() + ": " + reason;
    }
  }
  return {};
}

// The request's header lines, built again when a redirect changes them.
void HttpClient::Impl::SetHeaders(HttpTransfer& t) {
  const HttpRequest& r = t.request;
  // libcurl does not copy the list, so the easy handle points at freed memory until the new list
  // is set at the end. This must only run while the transfer is not being driven, as in Prepare
  // and between two hops.
  curl_slist_free_all(t.headerList);
  t.headerList = nullptr;
  for (const HttpHeader& h : r.headers) {
    // "Name;" is how the transport is told to send a header with an empty value.
    const std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
    t.headerList = curl_slist_append(t.headerList, line.c_str());
  }
  // No "Expect: 100-continue" round trip before larger bodies.
  t.headerList = curl_slist_append(t.headerList, "Expect:");
  // Without a type of its own, a body would go out under the form type that libcurl adds to posts.
  if (!r.body.empty() && !HasHeader(r.headers, "Content-Type")) {
    t.headerList = curl_slist_append(t.headerList, "Content-Type: application/octet-stream");
  }
  if (r.body.empty() && r.method == "POST" && !HasHeader(r.headers, "Content-Type")) {
    // An empty POST carries no type; the transport would otherwise add a form type of its own.
    t.headerList = curl_slist_append(t.headerList, "Content-Type:");
  }
  curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headerList);
}

// The time-out covers the whole exchange, redirects included; false once it has run out.
bool HttpClient::Impl::SetRemainingTimeout(HttpTransfer& t) {
  if (t.request.timeoutSeconds <= 0.0) {
    return true;
  }
  const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - t.started).count();
  const long remaining = std::lround((t.request.timeoutSeconds - spent) * 1000.0);
  // libcurl reads 0 as no limit, hence the floor of 1 ms. With a 10 second time-out, 4 seconds
  // spent leave 6000 ms, while 10.2 seconds spent give -200, so 1 ms is set and the result is
  // false.
  curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, std::max(1L, remaining));
  return remaining > 0;
}

// After a redirect reply: true when the transfer goes on to the new location. Never from HTTPS
// down to HTTP; to another origin the caller's headers (its tokens) stay behind, and a request
// whose body would be sent again there is refused. A refusal is kept in `refusal`.
bool HttpClient::Impl::FollowRedirect(HttpTransfer& t, CURLcode code) {
  if (code != CURLE_OK || !t.startError.empty() || t.handle->IsCancelled()) {
    return false;
  }
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  char* location = nullptr;
  curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
  if (!IsRedirectStatus(status) || location == nullptr) {
    return false;  // a redirect with nowhere to go is itself the reply
  }
  // libcurl has already resolved the address against the current one. It owns the string, so a
  // copy is taken before the handle is reused.
  const std::string target = location;
  const auto from = OriginOf(t.url);
  const auto to = OriginOf(target);
  HttpRequest& r = t.request;
  // A 303 turns everything but HEAD into GET, and 301 and 302 do so for POST only. After 307 or
  // 308 the method and body are kept, so a POST with a body can follow a 307 only within the same
  // origin.
  const bool becomesGet =
      (status == 303 && r.method != "HEAD") || ((status == 301 || status == 302) && r.method == "POST");
  // The order matters: the later branches dereference both origins, which the second one has
  // checked. The last branch also sets the time-out for the next hop, so it runs only once
  // everything else has passed.
  if (++t.redirects > MAX_REDIRECTS) {
    t.refusal = "more than " + std::to_string(MAX_REDIRECTS) + " redirects";
  } else if (!from || !to || (to->scheme != "http" && to->scheme != "https")) {
    t.refusal = "redirect to an address that is not http or https";
  } else if (from->scheme == "https" && to->scheme != "https") {
    t.refusal = "redirect from https to plain http refused";
  } else if (*from != *to && !becomesGet && !r.body.empty()) {
    t.refusal = "redirect to another origin would send the request body there; refused";
  } else if (!SetRemainingTimeout(t)) {
    t.refusal = "time-out reached while redirected";
  }
  if (!t.refusal.empty()) {
    return false;
  }

  // A finished easy handle starts again only after being removed from the multi handle and added
  // back.
  curl_multi_remove_handle(multi, t.easy);
  // A move from http to https on the same host counts as another origin too, since scheme and port
  // differ, so the caller's headers are dropped there as well.
  if (*from != *to) {
    r.headers.clear();
  }
  if (becomesGet) {
    r.method = "GET";
    r.body.clear();
    std::erase_if(r.headers, [](const HttpHeader& h) { return strcasecmp(h.name.c_str(), "Content-Type") == 0; });
    // Clears a verb set by Prepare, and HTTPGET then switches off the post mode; otherwise the old
    // method would be repeated.
    curl_easy_setopt(t.easy, CURLOPT_CUSTOMREQUEST, nullptr);
    curl_easy_setopt(t.easy, CURLOPT_HTTPGET, 1L);
  }
  SetHeaders(t);
  t.url = target;
  curl_easy_setopt(t.easy, CURLOPT_URL, t.url.c_str());
  t.Response().body.clear();
  t.Response().headers.clear();
  t.received = 0;
  // The redirect reply's own body may already be in the file. It is flushed, cut to zero length
  // and rewound so that the final body starts at the first byte.
  if (t.file != nullptr &&
      (std::fflush(t.file) != 0 || ::ftruncate(::fileno(t.file), 0) != 0 || std::fseek(t.file, 0, SEEK_SET) != 0)) {
    t.refusal = "cannot restart download file " + r.downloadTo.string();
    return false;
  }
  if (curl_multi_add_handle(multi, t.easy) != CURLM_OK) {
    t.refusal = "cannot follow the redirect";
    return false;
  }
  return true;
}

// Turns the way a transfer ended into the response's result and error text. Refusals and start
// errors are tested before the code, because they can arrive here with CURLE_OK.
void HttpClient::Impl::Finish(HttpTransfer& t, CURLcode code) {
  HttpResponse& response = t.Response();
  if (response.result == HttpResult::CANCELLED) {
    return;
  }
  if (!t.startError.empty() || !t.refusal.empty()) {
    response.result = HttpResult::NETWORK_ERROR;
    response.error = t.startError.empty() ? t.refusal : t.startError;
  } else if (code != CURLE_OK) {
    response.result = HttpResult::NETWORK_ERROR;
    response.curlCode = static_cast<int>(code);
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      response.error = "response body larger than " + std::to_string(t.request.maxBodyBytes) + " bytes";
    } else if (t.writeFailed) {
      response.error = "cannot write download file " + t.request.downloadTo.string();
    } else {
      response.error = curl_easy_strerror(code);
      if (t.errorBuffer[0] != '\0') {
        response.error += ": ";
        response.error += t.errorBuffer;
      }
    }
  } else {
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &response.status);
    // Anything below 400 counts as success, including a redirect status without a location. From
    // 400 up the download is not committed, so an existing target file keeps its content.
    if (response.status >= 400) {
      response.result = HttpResult::HTTP_ERROR;
      response.error = t.statusLine.empty() ? "HTTP " + std::to_string(response.status) : t.statusLine;
    } else if (t.file != nullptr && !t.CommitFile()) {
      response.result = HttpResult::NETWORK_ERROR;
      response.error = "cannot store download file " + t.request.downloadTo.string();
    } else {
      response.result = HttpResult::SUCCESS;
    }
  }
  t.DiscardFile();
  if (response.result != HttpResult::SUCCESS) {
    Log::Warning("HttpClient: " + std::string(t.request.method) + " " + t.request.url + " -> " +
                 HttpResultName(response.result) + ": " + response.error);
  }
}

HttpClient::HttpClient() : impl(std::make_unique<Impl>()) {
  // Must come before curl_multi_init. Building Impl first is fine, as its members make no libcurl
  // calls.
  GlobalInit();
  impl->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
  // Open requests end as cancelled and their completions are not called. Each easy handle leaves
  // the multi handle before it is destroyed, and the multi handle goes last.
  for (const auto& t : impl->transfers) {
    t->handle->Cancel();
    impl->Remove(*t);
  }
  impl->transfers.clear();
  curl_multi_cleanup(impl->multi);
}

// Never calls onDone itself. A request that cannot start is queued all the same, and the next Poll
// reports its error, so callers have a single path for results.
std::shared_ptr<HttpRequestHandle> HttpClient::Send(HttpRequest request, Completion onDone) {
  auto transfer = std::make_unique<HttpTransfer>();
  transfer->handle = std::make_shared<HttpRequestHandle>();
  transfer->onDone = std::move(onDone);
  transfer->request = std::move(request);
  transfer->startError = impl->Prepare(*transfer);
  if (transfer->startError.empty()) {
    const CURLMcode added = curl_multi_add_handle(impl->multi, transfer->easy);
    if (added != CURLM_OK) {
      transfer->startError = curl_multi_strerror(added);
    }
  }
  std::shared_ptr<HttpRequestHandle> handle = transfer->handle;
  impl->transfers.push_back(std::move(transfer));
  return handle;
}

void HttpClient::Poll() {
  int running = 0;
  curl_multi_perform(impl->multi, &running);

  // Messages are copied out first, because removing a handle from the multi handle invalidates
  // them.
  std::vector<std::pair<HttpTransfer*, CURLcode>> done;
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(impl->multi, &queued)) {
    if (message->msg == CURLMSG_DONE) {
      HttpTransfer* t = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
      done.emplace_back(t, message->data.result);
    }
  }
  for (const auto& t : impl->transfers) {
    const bool listed = std::any_of(done.begin(), done.end(), [&](const auto& d) { return d.first == t.get(); });
    // These may never produce a message: a failed start was not added, and a cancelled transfer
    // may be idle, with no callback running to notice. The CURLE_OK is only a filler, since
    // startError and cancellation are looked at before the code.
    if (!listed && (!t->startError.empty() || t->handle->IsCancelled())) {
      done.emplace_back(t.get(), CURLE_OK);
    }
  }

  std::vector<std::pair<HttpClient::Completion, std::shared_ptr<HttpRequestHandle>>> completions;
  // The predicate does the work: a transfer that goes on to a new location drops out of the done
  // list, stays in transfers and is driven by the next Poll.
  std::erase_if(done, [this](const auto& d) { return impl->FollowRedirect(*d.first, d.second); });
  for (const auto& [t, code] : done) {
    impl->Finish(*t, code);
    impl->Remove(*t);
    if (t->onDone && !t->handle->IsCancelled()) {
      completions.emplace_back(std::move(t->onDone), t->handle);
    }
  }
  std::erase_if(impl->transfers, [&](const std::unique_ptr<HttpTransfer>& t) {
    return std::any_of(done.begin(), done.end(), [&](const auto& d) { return d.first == t.get(); });
  });
  // The transfers are gone by now, so a callback may call Send without disturbing a list being
  // walked. The shared handle keeps the response alive for the call.
  for (auto& [onDone, handle] : completions) {
    onDone(handle->Response());
  }
}

// Sleeps until there is socket activity or the time is up, and also sleeps when nothing is in
// flight. It completes no request; Poll has to follow. Negative times count as 0.
void HttpClient::Wait(int maxMilliseconds) {
  curl_multi_poll(impl->multi, nullptr, 0, std::max(0, maxMilliseconds), nullptr);
}

// Includes requests that failed to start or were cancelled until a Poll has cleared them.
std::size_t HttpClient::InFlight() const { return impl->transfers.size(); }

// Read when a request is prepared, so it applies to later Sends and not to transfers already
// queued.
void HttpClient::SetCaFile(const fs::path& caFile) { impl->caFile = caFile; }

void HttpClient::SetUserAgent(std::string userAgent) { impl->userAgent = std::move(userAgent); }

}  // namespace engine::net
