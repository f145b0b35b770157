/*
 * Converts the promotion service's records to and from JSON. Both parse functions check the shape
 * of the reply first and throw PromoParseError when it is wrong, then leave the reading of members
 * to FromObject. The caller therefore gets a complete result or an exception, not a partial list.
 */
#include "services/crosspromo/CrossPromoResponse.h"

#include <nlohmann/json.hpp>

#include "services/common/ServiceJson.h"

namespace Brivolt {
namespace {

// Starts from empty strings, and a member that cannot be read leaves its field empty, so an
// incomplete promotion is returned without an error.
CrossPromoResponse FromObject(const nlohmann::json& object) {
  CrossPromoResponse r;
  Json::Read(object, "imageLink", r.imageLink);
  Json::Read(object, "clickedLink", r.clickedLink);
  Json::Read(object, "name", r.name);
  Json::Read(object, "impressionLink", r.impressionLink);
  Json::Read(object, "campaignId", r.campaignId);
  Json::Read(object, "bundleId", r.bundleId);
  Json::Read(object, "appId", r.appId);
  Json::Read(object, "resolution", r.resolution);
  return r;
}

}  // namespace

nlohmann::ordered_json ToJson(const CrossPromoRequest& request) {
  nlohmann::ordered_json j;
  j["bvUid"] = request.bvUid;
  j["platform"] = request.platform;
  j["bundleId"] = request.bundleId;
  return j;
}

// Uses the same member names as FromObject, so the written text can be read back by
// ParsePromoResponse. The ordered type keeps the members in the order assigned here.
nlohmann::ordered_json ToJson(const CrossPromoResponse& r) {
  nlohmann::ordered_json j;
  j["imageLink"] = r.imageLink;
  j["clickedLink"] = r.clickedLink;
  j["name"] = r.name;
  j["impressionLink"] = r.impressionLink;
  j["campaignId"] = r.campaignId;
  j["bundleId"] = r.bundleId;
  j["appId"] = r.appId;
  j["resolution"] = r.resolution;
  return j;
}

CrossPromoResponse ParsePromoResponse(std::string_view text) {
  const auto parsed = Json::Parse(text);
  if (!parsed) throw PromoParseError("promotion is not JSON");
  if (!parsed->is_object()) throw PromoParseError("promotion is not a JSON object");
  return FromObject(*parsed);
}

// An empty array is a valid reply and gives an empty list.
std::vector<CrossPromoResponse> ParsePromoArray(std::string_view text) {
  // The reply itself must be the array: wrapping it inside another document would let a reply
  // such as `[], "x": 1` pass as a list.
  const auto parsed = Json::Parse(text);
  if (!parsed) throw PromoParseError("promotion list is not JSON");
  if (!parsed->is_array()) throw PromoParseError("promotion list is not a JSON array");
  std::vector<CrossPromoResponse> list;
  list.reserve(parsed->size());
  for (const auto& element : *parsed) {
    // One bad element rejects the whole reply: [{}, 5] throws even though its first element was
    // already read.
    if (!element.is_object()) throw PromoParseError("promotion list holds an element that is not an object");
    list.push_back(FromObject(element));
  }
  return list;
}

}  // namespace Brivolt
