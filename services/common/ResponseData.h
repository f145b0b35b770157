#pragma once
// The service's generic one-member reply.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Brivolt {

struct ResponseData {
  std::string message;

  // None when the text is not a JSON object; a missing or non-text member keeps "".
  static std::optional<ResponseData> FromJsonText(std::string_view text);
};

nlohmann::ordered_json ToJson(const ResponseData& data);

}  // namespace Brivolt
