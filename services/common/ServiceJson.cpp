/*
 * Wraps the JSON library so that bad input does not throw. Parse reports it as an empty optional,
 * and the Read overloads leave the caller's value untouched when the member is missing or of the
 * wrong kind, so callers set defaults beforehand.
 */
#include "services/common/ServiceJson.h"

#include <limits>

namespace Brivolt::Json {
namespace {

const nlohmann::json* Member(const nlohmann::json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

}  // namespace

std::optional<nlohmann::json> Parse(std::string_view text) {
  // The last argument turns exceptions off; broken text then yields a discarded value. The text
  // "null" is valid JSON and does return a value.
  nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

std::string Dump(const nlohmann::ordered_json& value) {
  // Compact output with non-ASCII characters kept; invalid UTF-8 is replaced, where the default
  // handler would throw.
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string Dump(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Read(const nlohmann::json& object, const char* name, std::string& value) {
  if (const auto* m = Member(object, name); m && m->is_string()) value = m->get<std::string>();
}

void Read(const nlohmann::json& object, const char* name, int32_t& value) {
  const auto* m = Member(object, name);
  if (!m || !m->is_number_integer()) return;
  // Read as 64 bits first, so 2147483648 is recognized as too large and skipped instead of
  // wrapping to a negative number.
  const int64_t v = m->get<int64_t>();
  if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
    value = static_cast<int32_t>(v);
}

void Read(const nlohmann::json& object, const char* name, int64_t& value) {
  if (const auto* m = Member(object, name); m && m->is_number_integer()) value = m->get<int64_t>();
}

void Read(const nlohmann::json& object, const char* name, bool& value) {
  if (const auto* m = Member(object, name); m && m->is_boolean()) value = m->get<bool>();
}

void Read(const nlohmann::json& object, const char* name, std::vector<std::string>& value) {
  const auto* m = Member(object, name);
  if (!m || !m->is_array()) return;
  // Collected aside, so one non-text element leaves the caller's list whole instead of half
  // replaced. An empty array does replace it with an empty list.
  std::vector<std::string> list;
  for (const auto& element : *m) {
    if (!element.is_string()) return;
    list.push_back(element.get<std::string>());
  }
  value = std::move(list);
}

}  // namespace Brivolt::Json
