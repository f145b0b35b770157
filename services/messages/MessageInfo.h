#pragma once
// One message received through the publisher service (the game sends only gifts), and the
// bodies of the three message requests.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace Brivolt {

struct MessageInfo {
  std::string messageId;
  std::string fromFacebookId;
  std::string message;
  std::string messageType;
  int64_t expiredAt = 0;
  std::string messageState;

  // From one entry of the fetch reply: none unless it is an object with a non-empty text
  // "messageId"; other members missing or of another type keep their defaults ("expiredAt" may be
  // a number or a string of digits).
  static std::optional<MessageInfo> FromJson(const nlohmann::json& entry);
};

struct MessageFormRequest {
  std::string bundleId;
  std::string facebookId;
  std::string messageType;
};

struct SendMessageFormRequest {
  std::string bundleId;
  std::string fromFacebookId;
  std::string toFacebookId;
  std::string message;
  std::string messageType;
  std::string text;
};

struct MarkMessageFormRequest {
  std::string bundleId;
  std::string messageId;
};

nlohmann::ordered_json ToJson(const MessageFormRequest& body);
nlohmann::ordered_json ToJson(const SendMessageFormRequest& body);
nlohmann::ordered_json ToJson(const MarkMessageFormRequest& body);

}  // namespace Brivolt
