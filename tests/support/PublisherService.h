#pragma once
// The publisher's backend for tests: a real HTTP service on 127.0.0.1 and its HTTPS proxy (a
// second server with a fresh self-signed certificate), both on ports the system picks.
//
// Standard endpoints (paths relative to BaseUrl(), which ends with "/"):
//   POST player/auth      player id: {"bvuid":"<id>"} (SetPlayerId / SetPlayerAuthReply)
//   POST rc/config        configuration locator: {"message":"<address>"} (SetLocatorMessage / Reply)
//   GET  <document path>  configuration documents (SetDocument; DocumentUrl gives the address)
//   POST tracking/event   event batches: 200 "{}" (SetEventReply); Batches() parses what came
//   POST tracking/xpromo  cross-promotion event batches, answered the same way
//   proxy: GET https://ProxyHost()/game/proxy?link=<document address>, percent-encoded or not:
//          serves the same documents as the service, whatever faults the service's routes have.
//
// Extending it from another test file (later endpoints: "player/promo/fetch/v2", "rc/build",
// "player/push/registration", ...): AddRoute("POST", "player/push/registration", handler).
// AddRoute on a standard path replaces its handler. Faults per endpoint: SetFault(method, path,
// {RouteFault::STALL}) and friends (see LocalHttpServer.h); SetProxyFault for the proxy.
//
// Every request is recorded before its handler runs: Requests(), Requests(path), ProxyRequests().
// Handlers run on the servers' threads; every call here is safe from the test's thread.
//
// Pointing the game at it: SettingsMembers() gives the settings members (apiURL as Base64, the
// endpoint paths, proxyHost, caFile) to merge into the game's settings.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/LocalHttpServer.h"

namespace testsupport {

class PublisherService {
 public:
  static constexpr const char* PLAYER_AUTH = "player/auth";
  static constexpr const char* CONFIG_LOCATOR = "rc/config";
  static constexpr const char* TRACKING_EVENT = "tracking/event";
  static constexpr const char* TRACKING_XPROMO = "tracking/xpromo";
  static constexpr const char* PROXY = "game/proxy";

  PublisherService();
  ~PublisherService();
  PublisherService(const PublisherService&) = delete;
  PublisherService& operator=(const PublisherService&) = delete;

  // Starts both servers; false when either could not bind.
  bool Start();
  void Stop();

  // "http://127.0.0.1:PORT/".
  std::string BaseUrl() const;
  // "127.0.0.1:PORT" of the HTTPS proxy.
  std::string ProxyHost() const;
  // The proxy's certificate; trusting it as a CA file lets a client verify the proxy.
  std::filesystem::path CaFile() const;
  nlohmann::json SettingsMembers() const;

  void SetPlayerId(const std::string& id);
  void SetPlayerAuthReply(HttpReply reply);
  void SetLocatorMessage(const std::string& message);
  void SetLocatorReply(HttpReply reply);
  void SetDocument(const std::string& path, std::string body);
  std::string DocumentUrl(const std::string& path) const;
  void SetEventReply(HttpReply reply);

  // `path` is relative ("player/push/registration"); the handler sees the recorded request.
  void AddRoute(const std::string& method, const std::string& path, LocalHttpServer::Handler handler);
  void SetFault(const std::string& method, const std::string& path, RouteBehaviour behaviour);
  void ClearFault(const std::string& method, const std::string& path);
  void SetProxyFault(RouteBehaviour behaviour);
  void ClearProxyFault();

  std::vector<RecordedRequest> Requests() const;
  // Requests to one relative path, in arrival order.
  std::vector<RecordedRequest> Requests(std::string_view path) const;
  std::vector<RecordedRequest> ProxyRequests() const;
  void ClearRequests();
  // Bodies of the batches received on that path, parsed (a body that is not JSON reads as null).
  std::vector<nlohmann::json> Batches(std::string_view path = TRACKING_EVENT) const;

  LocalHttpServer& Http();
  LocalHttpServer& Proxy();

  static std::string PercentDecode(std::string_view text);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace testsupport
