#pragma once
// Reads a top-level JSON array of records by wrapping it in an object, as the record reader
// only reads objects. Include where records with from_json are read; it pulls in the JSON library.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "framework/common/Logger.h"

namespace Brivolt::JsonHelper {

template <class T>
struct Wrapper {
  std::vector<T> array;
};

// Text that is not an array of T gives an empty list and an "[Exception Catched]" line.
template <class T>
std::vector<T> getJsonArray(std::string_view json) {
  Wrapper<T> wrapper;
  try {
    const nlohmann::json parsed = nlohmann::json::parse("{ \"array\": " + std::string(json) + "}");
    parsed.at("array").get_to(wrapper.array);
  } catch (const std::exception& e) {
    Logger::Error(e.what(), "[Exception Catched]");
    wrapper.array.clear();
  }
  return wrapper.array;
}

}  // namespace Brivolt::JsonHelper
