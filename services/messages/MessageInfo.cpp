/*
 * Converts between the message service's JSON and the structs used in the game: FromJson reads one
 * received entry, and the ToJson overloads build the request bodies. The member names written here
 * are what the service sees.
 */
#include "services/messages/MessageInfo.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "services/common/ServiceJson.h"

namespace Brivolt {

std::optional<MessageInfo> MessageInfo::FromJson(const nlohmann::json& entry) {
  if (!entry.is_object()) return std::nullopt;
  MessageInfo info;
  Json::Read(entry, "messageId", info.messageId);
  // Without an id a message could be neither found nor marked as read.
  if (info.messageId.empty()) return std::nullopt;
  Json::Read(entry, "fromFacebookId", info.fromFacebookId);
  Json::Read(entry, "message", info.message);
  Json::Read(entry, "messageType", info.messageType);
  Json::Read(entry, "messageState", info.messageState);
  Json::Read(entry, "expiredAt", info.expiredAt);
  if (auto it = entry.find("expiredAt"); it != entry.end() && it->is_string()) {
    const std::string digits = it->get<std::string>();
    int64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole string must be a number that fits: "86400" gives 86400, while "86400s" or an
    // overflowing value leaves expiredAt at 0.
    if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty()) info.expiredAt = value;
  }
  return info;
}

// The ordered JSON type keeps members in the order they are added, here and in the overloads
// below.
nlohmann::ordered_json ToJson(const MessageFormRequest& b) {
  nlohmann::ordered_json j;
  j["bundleId"] = b.bundleId;
  j["facebookId"] = b.facebookId;
  j["messageType"] = b.messageType;
  return j;
}

nlohmann::ordered_json ToJson(const SendMessageFormRequest& b) {
  nlohmann::ordered_json j;
  j["bundleId"] = b.bundleId;
  j["fromFacebookId"] = b.fromFacebookId;
  j["toFacebookId"] = b.toFacebookId;
  j["message"] = b.message;
  j["messageType"] = b.messageType;
  j["text"] = b.text;
  return j;
}

nlohmann::ordered_json ToJson(const MarkMessageFormRequest& b) {
  nlohmann::ordered_json j;
  j["bundleId"] = b.bundleId;
  j["messageId"] = b.messageId;
  return j;
}

}  // namespace Brivolt
