/*
 * Builds, sends and classifies the HTTP requests of the services. GetRequest fills a plain request
 * value, SendRequest hands it to the client that ServiceHttpClient finds, and the returned handle
 * is what WaitForRequest watches. Once that is done, IsNetworkError and IsHttpError sort its
 * response into the two kinds of failure.
 */
#include "services/common/ServiceRequest.h"

#include <cctype>

#include "framework/common/Logger.h"
#include "platform/engine/world/World.h"
#include "platform/net/HttpSystem.h"
#include "services/common/Settings.h"

namespace Brivolt::Utils {

engine::net::HttpRequest GetRequest(std::string url, std::string method, std::optional<std::string> token,
                                    std::optional<std::string> bodyRaw, double timeout) {
  engine::net::HttpRequest request;
  request.url = std::move(url);
  request.method = std::move(method);
  if (token) request.headers.push_back({"Brivolt-Token", *token});
  // An empty string counts as no body, so such a request carries no Content-Type either.
  if (bodyRaw && !bodyRaw->empty()) {
    request.body = std::move(*bodyRaw);
    request.headers.push_back({"Content-Type", "application/json"});
  }
  request.timeoutSeconds = timeout;
  request.maxBodyBytes = ReplyMaxBytes();
  request.caFile = Settings::Current().GetString("caFile");
  return request;
}

}  // namespace Brivolt::Utils

namespace Brivolt {

engine::net::HttpClient& ServiceHttpClient() {
  // Looked up on each call, because the client belongs to whichever world is current at that
  // moment.
  if (engine::World* world = engine::World::Current()) {
    if (auto* system = world->GetSystem<engine::net::HttpSystem>()) return system->Client();
    return world->AddSystem<engine::net::HttpSystem>()->Client();
  }
  // Without a world nothing polls; say so rather than hang silently.
  static engine::net::HttpClient orphan;
  Logger::Error("service request sent with no current world: nothing will poll it");
  return orphan;
}

std::shared_ptr<engine::net::HttpRequestHandle> SendRequest(engine::net::HttpRequest request) {
  return ServiceHttpClient().Send(std::move(request));
}

engine::WaitUntil WaitForRequest(const std::shared_ptr<engine::net::HttpRequestHandle>& handle) {
  // A plain pointer: the caller keeps the handle alive for the wait.
  const engine::net::HttpRequestHandle* pending = handle.get();
  // An empty handle counts as done, so waiting on one ends instead of hanging.
  return engine::WaitUntil([pending] { return !pending || pending->IsDone(); });
}

bool IsNetworkError(const engine::net::HttpResponse& response) {
  return response.result == engine::net::HttpResult::NETWORK_ERROR ||
         response.result == engine::net::HttpResult::CANCELLED;
}

bool IsHttpError(const engine::net::HttpResponse& response) {
  return response.result == engine::net::HttpResult::HTTP_ERROR;
}

std::string EscapeQueryValue(std::string_view text) {
  static const char* HEX = "0123456789ABCDEF";
  std::string out;
  // The unsigned byte keeps both table indexes within 0 to 15: '/' is 0x2F, giving "%2F". '%' is
  // escaped too, so text that is already escaped is escaped again: "%20" becomes "%2520".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}

}  // namespace Brivolt
