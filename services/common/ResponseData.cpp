/*
 * Converts the reply record from and to JSON, relying on Json::Read to leave the message empty
 * when the member is unusable.
 */
#include "services/common/ResponseData.h"

#include "services/common/ServiceJson.h"

namespace Brivolt {

std::optional<ResponseData> ResponseData::FromJsonText(std::string_view text) {
  const auto parsed = Json::Parse(text);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  ResponseData data;
  Json::Read(*parsed, "message", data.message);
  return data;
}

nlohmann::ordered_json ToJson(const ResponseData& data) { return {{"message", data.message}}; }

}  // namespace Brivolt
