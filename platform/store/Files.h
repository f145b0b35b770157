#pragma once
// Whole-file reads of regular files, with a size cap. A missing file is an ordinary answer (not
// logged); one that exists but is not a regular file (a FIFO, a device, a directory), is larger
// than the cap, or cannot be read is logged. Opening never waits: a FIFO is refused, not read.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::store {

inline constexpr std::uint64_t DEFAULT_MAX_FILE_BYTES = std::uint64_t{64} << 20;

enum class FileState : std::uint8_t { READ, MISSING, NOT_REGULAR, TOO_LARGE, READ_ERROR };

struct FileRead {
  FileState state = FileState::MISSING;
  std::vector<std::uint8_t> bytes;  // only when READ
  std::string error;                // why not, in words (empty when READ or MISSING)

  bool Ok() const { return state == FileState::READ; }
  // There is something at the path that was not read: damaged (not regular, too large) or unreadable.
  bool ExistsUnread() const { return state != FileState::READ && state != FileState::MISSING; }
};

FileRead ReadFile(const std::filesystem::path& path, std::uint64_t maxBytes = DEFAULT_MAX_FILE_BYTES);
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                       std::uint64_t maxBytes = DEFAULT_MAX_FILE_BYTES);
std::optional<std::string> ReadFileText(const std::filesystem::path& path,
                                        std::uint64_t maxBytes = DEFAULT_MAX_FILE_BYTES);

// Reads of exactly this path fail with the errno given (0 lifts it), as a failing disk or a
// permission would: tests run as root, where permissions never stop a read.
void InjectReadError(const std::filesystem::path& path, int error);

}  // namespace engine::store
