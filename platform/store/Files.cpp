#include "platform/store/Files.h"

#include "platform/engine/log/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine::store {

namespace {

template <typename Buffer>
std::optional<Buffer> ReadWhole(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    if (errno != ENOENT) {
      Log::Error("ReadFile " + path.string() + ": " + std::strerror(errno));
    }
    return std::nullopt;
  }
  Buffer buffer;
  char chunk[16384];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    buffer.insert(buffer.end(), chunk, chunk + got);
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    Log::Error("ReadFile " + path.string() + ": read error");
    return std::nullopt;
  }
  return buffer;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path) {
  return ReadWhole<std::vector<std::uint8_t>>(path);
}

std::optional<std::string> ReadFileText(const std::filesystem::path& path) { return ReadWhole<std::string>(path); }

}  // namespace engine::store
