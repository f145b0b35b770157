#pragma once
// The cross-promotion endpoints of the test PublisherService:
//   POST player/promo/fetch/v2   the promotion list (SetPromotions / SetPromoReply); "[]" at first
//   GET  promo/art/<name>        artwork bytes (AddArtwork gives the address)
//   GET  promo/ping/<name>       impression and click links: 200 "" (PingUrl gives the address)
// Faults go through the service: service.SetFault("GET", ArtworkPath(name), {...}).
// Requests are read back from the service (service.Requests(path)). Safe from the test's thread.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/PublisherService.h"

namespace testsupport {

class PromoEndpoints {
 public:
  static constexpr const char* PROMO_FETCH = "player/promo/fetch/v2";

  explicit PromoEndpoints(PublisherService& service);

  // 200 with the list as a JSON array text.
  void SetPromotions(const std::vector<nlohmann::json>& list);
  void SetPromoReply(HttpReply reply);

  // Serves the bytes at promo/art/<name> (as image/png) and returns the full address.
  std::string AddArtwork(const std::string& name, std::string bytes);
  static std::string ArtworkPath(const std::string& name) { return "promo/art/" + name; }
  // A ping link that answers 200; its path is PingPath(name).
  std::string PingUrl(const std::string& name);
  static std::string PingPath(const std::string& name) { return "promo/ping/" + name; }

  // One promotion record with every member (links empty unless given).
  static nlohmann::json Promotion(const std::string& bundleId, const std::string& name,
                                  const std::string& imageLink = "", const std::string& campaignId = "",
                                  const std::string& resolution = "");

 private:
  struct State;
  PublisherService& service;
  std::shared_ptr<State> state;
};

}  // namespace testsupport
