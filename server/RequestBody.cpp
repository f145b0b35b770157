/*
 * Parses a request body and checks its members, reporting by text: an empty string means accepted,
 * anything else is the reason. ReadBody rejects empty and malformed input first, then leaves the
 * rest to CheckMembers, which stops at the first member in list order that does not fit.
 */
#include "server/RequestBody.h"

namespace LooService {

std::string CheckMembers(const nlohmann::json& object, const std::vector<Member>& members,
                         const std::string& where) {
  if (!object.is_object()) return where + "not a JSON object";
  for (const Member& m : members) {
    auto it = object.find(m.name);
    if (it == object.end()) return where + "member \"" + m.name + "\" is missing";
    switch (m.kind) {
      case Kind::TEXT:
        if (!it->is_string()) return where + "member \"" + m.name + "\" must be text";
        if (m.nonEmpty && it->get_ref<const std::string&>().empty())
          return where + "member \"" + m.name + "\" must not be empty";
        break;
      case Kind::INT:
        // A number written as 3.0 is parsed as floating point and refused.
        if (!it->is_number_integer()) return where + "member \"" + m.name + "\" must be an integer";
        break;
      case Kind::ARRAY:
        if (!it->is_array()) return where + "member \"" + m.name + "\" must be an array";
        break;
    }
  }
  return {};
}

std::string ReadBody(const std::string& text, nlohmann::json& out, const std::vector<Member>& members) {
  if (text.empty()) return "the body is empty";
  // With exceptions off, bad JSON yields a discarded value; `out` is overwritten even then.
  out = nlohmann::json::parse(text, nullptr, false);
  if (out.is_discarded()) return "the body is not valid JSON";
  return CheckMembers(out, members, "");
}

}  // namespace LooService
