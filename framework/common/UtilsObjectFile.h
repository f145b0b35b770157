#pragma once
// Records saved and loaded whole as object files in the data directory ("save.bin",
// "tracking.bin"). T converts to and from JSON (to_json/from_json). Saves are atomic: a failed
// or interrupted save keeps the previous file. Pulls in the JSON library; include where needed.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/common/Logger.h"
#include "platform/engine/sequence/Coroutine.h"

namespace Brivolt::Utils {

// Any failure is logged with the tag "[Exception Catched]" and gives false.
bool SaveFileObject(const nlohmann::json& data, std::string_view fileName);
// The stored object, or none when the file is missing, unreadable, damaged or holds null.
std::optional<nlohmann::json> LoadFileObject(std::string_view fileName);
std::optional<nlohmann::json> LoadFileObjectFullPath(const std::string& path);
std::optional<nlohmann::json> ConvertByteArrayToSerializeObject(std::span<const uint8_t> bytes);

// Packaged data by full location (no asset-directory prefix), decoded as an object file; the
// callback gets none when the read or the decoding failed.
engine::Coroutine GetStreamingAssetObject(std::string location,
                                          std::function<void(const std::optional<nlohmann::json>&)> callback);

template <class T>
bool SaveFile(const T& data, std::string_view fileName) {
  try {
    return SaveFileObject(nlohmann::json(data), fileName);
  } catch (const std::exception& e) {
    Logger::Error(e.what(), "[Exception Catched]");
    return false;
  }
}

// A stored object that does not convert to T is logged ("[Exception Catched]") and gives none.
template <class T>
std::optional<T> ObjectAs(const std::optional<nlohmann::json>& object) {
  if (!object) return std::nullopt;
  try {
    return object->get<T>();
  } catch (const std::exception& e) {
    Logger::Error(e.what(), "[Exception Catched]");
    return std::nullopt;
  }
}

template <class T>
std::optional<T> LoadFile(std::string_view fileName) {
  return ObjectAs<T>(LoadFileObject(fileName));
}

template <class T>
std::optional<T> LoadFileFullPath(const std::string& path) {
  return ObjectAs<T>(LoadFileObjectFullPath(path));
}

template <class T>
std::optional<T> ConvertByteArrayToSerializeObject(std::span<const uint8_t> bytes) {
  return ObjectAs<T>(ConvertByteArrayToSerializeObject(bytes));
}

template <class T>
engine::Coroutine GetStreamingAssetData(std::string location, std::function<void(const std::optional<T>&)> callback) {
  return GetStreamingAssetObject(std::move(location),
                                 [callback = std::move(callback)](const std::optional<nlohmann::json>& object) {
                                   if (callback) callback(ObjectAs<T>(object));
                                 });
}

}  // namespace Brivolt::Utils
