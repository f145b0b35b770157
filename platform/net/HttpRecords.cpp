// The request and response records' own operations, the same for every transfer backend.
#include <strings.h>

#include "platform/net/HttpClient.h"

namespace engine::net {

const char* HttpResultName(HttpResult result) {
  switch (result) {
    case HttpResult::IN_PROGRESS:
      return "IN_PROGRESS";
    case HttpResult::SUCCESS:
      return "SUCCESS";
    case HttpResult::HTTP_ERROR:
      return "HTTP_ERROR";
    case HttpResult::NETWORK_ERROR:
      return "NETWORK_ERROR";
    case HttpResult::CANCELLED:
      return "CANCELLED";
  }
  return "?";
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
  for (const HttpHeader& header : headers) {
    // The sizes are compared first because a string_view need not end in a null: strncasecmp then
    // stays inside both buffers, and "Content" cannot match "Content-Type".
    if (header.name.size() == name.size() && strncasecmp(header.name.data(), name.data(), name.size()) == 0) {
      return header.value;
    }
  }
  return std::nullopt;
}

void HttpRequestHandle::Cancel() {
  // Only an IN_PROGRESS response changes, so a finished result stays as it is; the browser
  // client's Poll() later sees CANCELLED and drops the transfer without its completion.
  if (!IsDone()) {
    response.result = HttpResult::CANCELLED;
    response.error = "cancelled";
  }
}

}  // namespace engine::net
