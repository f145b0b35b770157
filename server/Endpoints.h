#pragma once
// The routes the game calls (player ids, configuration, events, promotions, messages, cloud
// saves, push registration, the store build) and the files it downloads from the service.
#include <cstdint>
#include <memory>
#include <string>

#include "server/ServiceSettings.h"
#include "server/Store.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace LooService {

// The returned handle keeps the routes' state alive; hold it as long as the server runs.
std::shared_ptr<void> InstallEndpoints(httplib::Server& server, const ServiceSettings& settings, Store& store);

std::int64_t NowMs();
// Equal texts, compared in time that does not depend on where they differ.
bool SameSecret(const std::string& sent, const std::string& expected);
// The service's own base address as the caller reaches it ("http://127.0.0.1:8421/").
std::string PublicBase(const ServiceSettings& settings, const httplib::Request& request);
// A one-line text reply.
void Reason(httplib::Response& response, int status, const std::string& line);
// "level_attempts_12" -> ("level_attempts", 12); names without a numeric suffix have level -1.
std::pair<std::string, std::int64_t> SplitLevel(const std::string& name);

}  // namespace LooService
