/*
 * Adds promotion list, artwork and ping routes to a PublisherService, which then serves them. The
 * list route answers with one stored reply that a test can swap between requests, while an artwork
 * or ping answer is fixed when its route is added. The returned addresses contain the service's
 * port, which the system picks, so ask for them once the service has started.
 */
#include "tests/support/PromoEndpoints.h"

#include <mutex>

namespace testsupport {

struct PromoEndpoints::State {
  std::mutex mutex;
  HttpReply promoReply{200, "[]"};
};

PromoEndpoints::PromoEndpoints(PublisherService& owner) : service(owner), state(std::make_shared<State>()) {
  // The handler keeps its own share of the state, so the route stays valid if this object is
  // destroyed before the service.
  std::shared_ptr<State> s = state;
  service.AddRoute("POST", PROMO_FETCH, [s](const RecordedRequest&) {
    std::lock_guard lock(s->mutex);
    return s->promoReply;
  });
}

void PromoEndpoints::SetPromotions(const std::vector<nlohmann::json>& list) {
  nlohmann::json array = nlohmann::json::array();
  for (const auto& entry : list) array.push_back(entry);
  SetPromoReply(HttpReply{200, array.dump()});
}

void PromoEndpoints::SetPromoReply(HttpReply reply) {
  std::lock_guard lock(state->mutex);
  state->promoReply = std::move(reply);
}

std::string PromoEndpoints::AddArtwork(const std::string& name, std::string bytes) {
  // The bytes do not change after this, so the handler reads them without a lock.
  auto body = std::make_shared<const std::string>(std::move(bytes));
  service.AddRoute("GET", ArtworkPath(name), [body](const RecordedRequest&) {
    return HttpReply{200, *body, "image/png"};
  });
  return service.BaseUrl() + ArtworkPath(name);
}

std::string PromoEndpoints::PingUrl(const std::string& name) {
  service.AddRoute("GET", PingPath(name), [](const RecordedRequest&) { return HttpReply{200, "", "text/plain"}; });
  return service.BaseUrl() + PingPath(name);
}

nlohmann::json PromoEndpoints::Promotion(const std::string& bundleId, const std::string& name,
                                         const std::string& imageLink, const std::string& campaignId,
                                         const std::string& resolution) {
  return nlohmann::json{{"imageLink", imageLink},   {"clickedLink", ""},    {"name", name}, {"impressionLink", ""},
                        {"campaignId", campaignId}, {"bundleId", bundleId}, {"appId", ""},  {"resolution", resolution}};
}

}  // namespace testsupport
