#pragma once
// The records of the promotion service: the request body and one promotion of the reply.
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Brivolt {

struct CrossPromoRequest {
  std::string bvUid;
  std::string platform;
  std::string bundleId;
};

struct CrossPromoResponse {
  std::string imageLink;  // empty: keep the artwork already on the device
  std::string clickedLink;
  std::string name;
  std::string impressionLink;
  std::string campaignId;
  std::string bundleId;
  std::string appId;
  std::string resolution;  // "<cell width>x<cell height>"; only the width is used
};

nlohmann::ordered_json ToJson(const CrossPromoRequest& request);
nlohmann::ordered_json ToJson(const CrossPromoResponse& response);

// Thrown when a reply cannot be read as the promotion list; what() says why.
class PromoParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One promotion from JSON object text; throws PromoParseError when it is not an object.
CrossPromoResponse ParsePromoResponse(std::string_view text);
// The reply must be a bare JSON array of objects; anything else throws PromoParseError.
// Members missing or of another type keep their defaults; unknown members are ignored.
std::vector<CrossPromoResponse> ParsePromoArray(std::string_view text);

}  // namespace Brivolt
