// The browser's HTTP: each request goes through emscripten's fetch (an XMLHttpRequest), whose
// callbacks arrive between frames; Poll() hands the finished ones out in the order they finished.
// The browser itself follows redirects, applies its CORS and mixed-content rules (an https page
// never loads http) and checks certificates against its own store, so the CA file is not used.
// The body limit is checked once the body has arrived (the browser buffers it).
#include <emscripten/fetch.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/engine/log/Log.h"
#include "platform/net/HttpClient.h"

namespace engine::net {

namespace fs = std::filesystem;

namespace {

constexpr int NETWORK_FAILED = 7;  // the desktop client's code for "could not connect"

bool IsTokenChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

bool IsToken(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), IsTokenChar); }

bool IsSafeHeaderValue(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace

struct HttpTransfer {
  std::shared_ptr<HttpRequestHandle> handle;
  HttpClient::Completion onDone;
  HttpRequest request;
  emscripten_fetch_t* fetch = nullptr;
  std::vector<std::string> headerText;  // keeps the strings the fetch's header list points at
  std::vector<const char*> headerList;
  std::string startError;
  bool arrived = false;  // the browser has called back (success or error)
  bool succeeded = false;
  unsigned short status = 0;
  std::string statusText;
  std::string body;
  std::vector<HttpHeader> headers;

  ~HttpTransfer() { Close(); }

  void Close() {
    if (fetch != nullptr) {
      emscripten_fetch_t* f = fetch;
      fetch = nullptr;  // a close of a fetch in flight calls back once more: ignored
      emscripten_fetch_close(f);
    }
  }

  void Take(emscripten_fetch_t* f, bool ok) {
    if (fetch != f || arrived) return;
    arrived = true;
    succeeded = ok;
    status = f->status;
    statusText = f->statusText;
    if (f->data != nullptr && f->numBytes > 0) body.assign(f->data, static_cast<std::size_t>(f->numBytes));
    const std::size_t length = emscripten_fetch_get_response_headers_length(f);
    if (length > 0) {
      std::string raw(length + 1, '\0');
      emscripten_fetch_get_response_headers(f, raw.data(), raw.size());
      char** pairs = emscripten_fetch_unpack_response_headers(raw.c_str());
      for (char** p = pairs; p != nullptr && p[0] != nullptr && p[1] != nullptr; p += 2) {
        std::string name = p[0], value = p[1];
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
          value.pop_back();
        headers.push_back({std::move(name), std::move(value)});
      }
      emscripten_fetch_free_unpacked_response_headers(pairs);
    }
    fetch = nullptr;
    emscripten_fetch_close(f);
  }

  static void OnSuccess(emscripten_fetch_t* f) { static_cast<HttpTransfer*>(f->userData)->Take(f, true); }
  static void OnError(emscripten_fetch_t* f) { static_cast<HttpTransfer*>(f->userData)->Take(f, false); }
};

struct HttpClient::Impl {
  std::vector<std::unique_ptr<HttpTransfer>> transfers;
  std::string userAgent = "LooLevels/0.1";  // browsers send their own; kept for the interface

  std::string Start(HttpTransfer& t);
  void Finish(HttpTransfer& t);
};

std::string HttpClient::Impl::Start(HttpTransfer& t) {
  const HttpRequest& r = t.request;
  if (!IsToken(r.method) || r.method.size() >= 32) return "invalid method '" + r.method + "'";
  for (const HttpHeader& h : r.headers)
    if (!IsToken(h.name) || !IsSafeHeaderValue(h.value)) return "invalid header '" + h.name + "'";
  if (!(r.timeoutSeconds >= 0.0) || !std::isfinite(r.timeoutSeconds)) return "invalid time-out";
  if (r.url.rfind("http://", 0) != 0 && r.url.rfind("https://", 0) != 0) return "only http and https are spoken";
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, r.method.c_str());
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.onsuccess = &HttpTransfer::OnSuccess;
  attr.onerror = &HttpTransfer::OnError;
  attr.userData = &t;
  attr.timeoutMSecs = static_cast<unsigned long>(std::ceil(r.timeoutSeconds * 1000.0));
  for (const HttpHeader& h : r.headers) {
    t.headerText.push_back(h.name);
    t.headerText.push_back(h.value);
  }
  for (const std::string& s : t.headerText) t.headerList.push_back(s.c_str());
  t.headerList.push_back(nullptr);
  attr.requestHeaders = t.headerList.data();
  if (!r.body.empty()) {
    attr.requestData = r.body.data();
    attr.requestDataSize = r.body.size();
  }
  t.fetch = emscripten_fetch(&attr, r.url.c_str());
  if (t.fetch == nullptr) return "the browser refused the request";
  return {};
}

void HttpClient::Impl::Finish(HttpTransfer& t) {
  HttpResponse& response = t.handle->response;
  if (response.result == HttpResult::CANCELLED) return;
  response.status = t.status;
  response.headers = std::move(t.headers);
  if (!t.startError.empty()) {
    response.result = HttpResult::NETWORK_ERROR;
    response.error = t.startError;
  } else if (t.status == 0) {
    // No reply at all: refused, unreachable, blocked by the browser's rules, or timed out.
    response.result = HttpResult::NETWORK_ERROR;
    response.curlCode = NETWORK_FAILED;
    response.error = "no reply from " + t.request.url + (t.statusText.empty() ? "" : ": " + t.statusText);
  } else if (t.request.maxBodyBytes != 0 && t.body.size() > t.request.maxBodyBytes) {
    response.result = HttpResult::NETWORK_ERROR;
    response.error = "response body larger than " + std::to_string(t.request.maxBodyBytes) + " bytes";
  } else if (t.status >= 400) {
    response.result = HttpResult::HTTP_ERROR;
    response.error = "HTTP " + std::to_string(t.status) + (t.statusText.empty() ? "" : " " + t.statusText);
    response.body = std::move(t.body);
  } else if (!t.request.downloadTo.empty()) {
    // Written beside the target and renamed over it, so a reader never sees half a file.
    const fs::path part = t.request.downloadTo.string() + ".part";
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(t.body.data(), static_cast<std::streamsize>(t.body.size()));
    out.close();
    std::error_code ec;
    if (!out || (fs::rename(part, t.request.downloadTo, ec), ec)) {
      fs::remove(part, ec);
      response.result = HttpResult::NETWORK_ERROR;
      response.error = "cannot store download file " + t.request.downloadTo.string();
    } else {
      response.result = HttpResult::SUCCESS;
    }
  } else {
    response.result = HttpResult::SUCCESS;
    response.body = std::move(t.body);
  }
  if (response.result != HttpResult::SUCCESS) {
    Log::Warning("HttpClient: " + t.request.method + " " + t.request.url + " -> " + HttpResultName(response.result) +
                 ": " + response.error);
  }
}

HttpClient::HttpClient() : impl(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() {
  for (const auto& t : impl->transfers) t->handle->Cancel();
  impl->transfers.clear();
}

std::shared_ptr<HttpRequestHandle> HttpClient::Send(HttpRequest request, Completion onDone) {
  auto transfer = std::make_unique<HttpTransfer>();
  transfer->handle = std::make_shared<HttpRequestHandle>();
  transfer->onDone = std::move(onDone);
  transfer->request = std::move(request);
  transfer->startError = impl->Start(*transfer);
  std::shared_ptr<HttpRequestHandle> handle = transfer->handle;
  impl->transfers.push_back(std::move(transfer));
  return handle;
}

void HttpClient::Poll() {
  std::vector<std::pair<HttpClient::Completion, std::shared_ptr<HttpRequestHandle>>> completions;
  std::erase_if(impl->transfers, [&](const std::unique_ptr<HttpTransfer>& t) {
    const bool cancelled = t->handle->IsCancelled();
    if (!t->arrived && t->startError.empty() && !cancelled) return false;
    t->Close();
    impl->Finish(*t);
    if (t->onDone && !cancelled) completions.emplace_back(std::move(t->onDone), t->handle);
    return true;
  });
  for (auto& [onDone, handle] : completions) onDone(handle->Response());
}

// The browser delivers replies only between frames: nothing to wait on inside one.
void HttpClient::Wait(int) {}

std::size_t HttpClient::InFlight() const { return impl->transfers.size(); }

void HttpClient::SetCaFile(const fs::path&) {}

void HttpClient::SetUserAgent(std::string userAgent) { impl->userAgent = std::move(userAgent); }

}  // namespace engine::net
