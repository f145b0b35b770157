/*
 * Turns recorded events into JSON and back. The queue file and the request body share the same
 * event keys, so a key renamed in ToJson alone would no longer be read back by FromJson.
 */
#include "services/tracking/TrackingEvent.h"

#include "services/common/ServiceJson.h"

namespace Brivolt {

std::optional<TrackingEvent> TrackingEvent::FromJson(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  TrackingEvent e;
  Json::Read(value, "eventName", e.eventName);
  Json::Read(value, "value", e.value);
  Json::Read(value, "timeInMs", e.timeInMs);
  Json::Read(value, "id", e.id);
  Json::Read(value, "cfgId", e.cfgId);
  Json::Read(value, "appVersion", e.appVersion);
  return e;
}

nlohmann::ordered_json ToJson(const TrackingEvent& e) {
  return {{"eventName", e.eventName}, {"value", e.value},          {"timeInMs", e.timeInMs}, {"id", e.id},
          {"cfgId", e.cfgId},         {"appVersion", e.appVersion}};
}

nlohmann::ordered_json ToJson(const TrackingMessage& m) {
  // Made an array explicitly, so a message without events carries [] rather than null.
  nlohmann::ordered_json events = nlohmann::ordered_json::array();
  for (const auto& e : m.subMessages) events.push_back(ToJson(e));
  // A list made up of name and value pairs becomes a JSON object, and ordered_json keeps the
  // members in this order.
  return {{"bundleId", m.bundleId},
          {"country", m.country},
          {"device", m.device},
          {"platform", m.platform},
          {"bvUid", m.bvUid},
          {"osVersion", m.osVersion},
          {"bvSdkVersion", m.bvSdkVersion},
          {"subMessages", std::move(events)}};
}

}  // namespace Brivolt
