#pragma once
// JSON of the publisher service: UTF-8, compact, members in declaration order (ordered_json),
// every member written, absent text as "". Replies are read leniently: a member that is missing
// or of another type keeps the record's default, unknown members are ignored.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brivolt::Json {

// None when the text is not JSON (never throws).
std::optional<nlohmann::json> Parse(std::string_view text);
// Compact UTF-8; bytes that are not UTF-8 are replaced rather than failing the whole body.
std::string Dump(const nlohmann::ordered_json& value);
std::string Dump(const nlohmann::json& value);

void Read(const nlohmann::json& object, const char* name, std::string& value);
void Read(const nlohmann::json& object, const char* name, int32_t& value);
void Read(const nlohmann::json& object, const char* name, int64_t& value);
void Read(const nlohmann::json& object, const char* name, bool& value);
// Only an array whose every element is text replaces the list.
void Read(const nlohmann::json& object, const char* name, std::vector<std::string>& value);

}  // namespace Brivolt::Json

namespace Brivolt::Utils {

// The record's JSON as UTF-8 bytes; the record type provides ToJson (found by argument lookup).
template <class T>
std::string GetBodyRawFromSerializeClass(const T& record) {
  return Json::Dump(ToJson(record));
}

}  // namespace Brivolt::Utils
