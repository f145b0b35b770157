/*
 * Saves and loads JSON values as object files, reporting absence as an empty optional. File names
 * are first resolved inside the data directory, whereas full paths and asset locations go to the
 * store unchanged. The loaders and the byte decoder pass their results through NoneForNull, so
 * callers have a single "nothing there" case to test.
 */
#include "framework/common/UtilsObjectFile.h"

#include <filesystem>

#include "platform/store/AsyncReader.h"
#include "platform/store/ObjectFile.h"
#include "platform/store/Paths.h"

namespace Brivolt::Utils {
namespace {

// A stored JSON null becomes an empty optional; other values, including an empty object, pass
// through.
std::optional<nlohmann::json> NoneForNull(std::optional<nlohmann::json> object) {
  if (object && object->is_null()) return std::nullopt;
  return object;
}

}  // namespace

bool SaveFileObject(const nlohmann::json& data, std::string_view fileName) {
  const auto path = engine::store::DataPath(fileName);
  // A name with no path in the data directory is logged and refused before anything is written.
  if (!path) {
    Logger::Error("SaveFile: not a file name inside the data directory: " + std::string(fileName),
                  "[Exception Catched]");
    return false;
  }
  if (!engine::store::SaveObject(*path, data)) {
    Logger::Error("SaveFile: could not write " + path->string(), "[Exception Catched]");
    return false;
  }
  return true;
}

std::optional<nlohmann::json> LoadFileObject(std::string_view fileName) {
  const auto path = engine::store::DataPath(fileName);
  if (!path) {
    Logger::Error("LoadFile: not a file name inside the data directory: " + std::string(fileName),
                  "[Exception Catched]");
    return std::nullopt;
  }
  // Only a refused name is logged in this function; an empty result from the load is passed on
  // without a line.
  return LoadFileObjectFullPath(path->string());
}

std::optional<nlohmann::json> LoadFileObjectFullPath(const std::string& path) {
  return NoneForNull(engine::store::LoadObject(path));
}

std::optional<nlohmann::json> ConvertByteArrayToSerializeObject(std::span<const uint8_t> bytes) {
  return NoneForNull(engine::store::DecodeObject(bytes));
}

engine::Coroutine GetStreamingAssetObject(std::string location,
                                          std::function<void(const std::optional<nlohmann::json>&)> callback) {
  auto read = engine::store::ReadFileAsync(location);
  // Capture a plain pointer: GCC 12 destroys non-trivial copies captured inside a co_await twice.
  const engine::store::AsyncRead* pending = read.get();
  co_await engine::WaitUntil([pending] { return pending->IsDone(); });
  // Stays empty when the read fails, so the callback still runs and receives an empty optional.
  std::optional<nlohmann::json> object;
  if (read->Succeeded()) object = ConvertByteArrayToSerializeObject(read->Bytes());
  // Tested only after the wait and decode, so a missing callback does not shorten the sequence.
  if (!callback) co_return;
  try {
    callback(object);
  } catch (const std::exception& e) {
    Logger::Error(e.what());
  }
}

}  // namespace Brivolt::Utils
