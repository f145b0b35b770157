#pragma once
// The one request factory of the publisher services and the way its requests are sent and awaited.
//
//   auto request = Utils::GetRequest(url, "POST", token, Utils::GetBodyRawFromSerializeClass(body), RequestTimeout());
//   auto handle = SendRequest(std::move(request));
//   co_await WaitForRequest(handle);
//   if (IsNetworkError(handle->Response()) || IsHttpError(handle->Response())) ...
//
// Requests go through the current world's HttpSystem (added on first need), which polls them at
// the start of each frame, so a sequence waiting on one resumes in the frame it completed in.
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/sequence/Coroutine.h"
#include "platform/net/HttpClient.h"

namespace Brivolt::Utils {

// In order: target and method; "Brivolt-Token" when a token is given (even an empty one); the
// body and "Content-Type: application/json" only for a non-empty body; the reply kept in memory,
// up to ReplyMaxBytes() after decompression; the time-out. The "caFile" setting (when set) is trusted besides the
// system's certificates.
engine::net::HttpRequest GetRequest(std::string url, std::string method,
                                    std::optional<std::string> token = std::nullopt,
                                    std::optional<std::string> bodyRaw = std::nullopt, double timeout = 5.0);

}  // namespace Brivolt::Utils

namespace Brivolt {

engine::net::HttpClient& ServiceHttpClient();
std::shared_ptr<engine::net::HttpRequestHandle> SendRequest(engine::net::HttpRequest request);
// Resumes once the request is done (well, badly or cancelled).
engine::WaitUntil WaitForRequest(const std::shared_ptr<engine::net::HttpRequestHandle>& handle);

// Transport failure (no connection, time-out, name resolution; a cancelled request too).
bool IsNetworkError(const engine::net::HttpResponse& response);
// A reply with status 400 or more.
bool IsHttpError(const engine::net::HttpResponse& response);

// "%XX" for every byte outside the unreserved set, so a URL rides safely inside a query value.
std::string EscapeQueryValue(std::string_view text);

}  // namespace Brivolt
