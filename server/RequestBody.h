#pragma once
// Reading a request body against the members a client record always writes. Unknown members are
// ignored; a missing member or one of the wrong type is refused with a one-line reason.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace LooService {

enum class Kind { TEXT, INT, ARRAY };

struct Member {
  const char* name;
  Kind kind;
  bool nonEmpty = false;  // a text that must not be empty
};

// "" when `text` is a JSON object holding every member with its kind (filled into `out`).
std::string ReadBody(const std::string& text, nlohmann::json& out, const std::vector<Member>& members);
// The same for an object already parsed; `where` prefixes the reason ("subMessages[2]: ").
std::string CheckMembers(const nlohmann::json& object, const std::vector<Member>& members, const std::string& where);

}  // namespace LooService
