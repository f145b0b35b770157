/*
 * Reads whole files into memory and reports the outcome as a FileState. ReadFile looks for an
 * injected error first, then opens the path and hands the descriptor to ReadOpen, which checks
 * type and size before reading. ReadFileBytes and ReadFileText reduce that answer to an optional,
 * so the reason for a failure stays behind in the log. The table of injected errors is guarded by
 * one mutex.
 */
#include "platform/store/Files.h"

#include "platform/engine/log/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

namespace engine::store {

namespace {

// Allocated once and never deleted, so a read during static destruction still finds a live mutex;
// the map below is kept the same way.
std::mutex& InjectedMutex() {
  static std::mutex* mutex = new std::mutex();
  return *mutex;
}

std::map<std::filesystem::path, int>& Injected() {
  static auto* injected = new std::map<std::filesystem::path, int>();
  return *injected;
}

int InjectedError(const std::filesystem::path& path) {
  std::lock_guard lock(InjectedMutex());
  const auto it = Injected().find(path);
  return it == Injected().end() ? 0 : it->second;
}

FileRead Refused(FileState state, std::string error) {
  FileRead read;
  read.state = state;
  read.error = std::move(error);
  return read;
}

FileRead ReadOpen(int fd, std::uint64_t maxBytes) {
  struct stat info {};
  // Asks the open descriptor, not the path, so the answer is about the very file that is read even
  // if the path is replaced meanwhile.
  if (::fstat(fd, &info) != 0) {
    return Refused(FileState::READ_ERROR, std::strerror(errno));
  }
  if (!S_ISREG(info.st_mode)) {
    return Refused(FileState::NOT_REGULAR, "not a regular file");
  }
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    return Refused(FileState::TOO_LARGE, "larger than " + std::to_string(maxBytes) + " bytes");
  }
  FileRead read;
  // The reported size is only a hint for the buffer; the loop below reads until end of file.
  read.bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t chunk[16384];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    // A signal arrived before any data did, so the read is simply tried again.
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return Refused(FileState::READ_ERROR, std::strerror(errno));
    }
    if (got == 0) {
      break;
    }
    // A file that grows while it is read is held to the cap too.
    if (read.bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
      return Refused(FileState::TOO_LARGE, "larger than " + std::to_string(maxBytes) + " bytes");
    }
    read.bytes.insert(read.bytes.end(), chunk, chunk + got);
  }
  read.state = FileState::READ;
  return read;
}

}  // namespace

FileRead ReadFile(const std::filesystem::path& path, std::uint64_t maxBytes) {
  FileRead read;
  if (const int error = InjectedError(path); error != 0) {
    read = Refused(FileState::READ_ERROR, std::strerror(error));
  } else {
    // Non-blocking, so a FIFO in the file's place is seen for what it is instead of waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      // A default FileRead is MISSING, which ExistsUnread() does not count, so nothing is logged
      // below.
      read = errno == ENOENT ? FileRead{} : Refused(FileState::READ_ERROR, std::strerror(errno));
    } else {
      read = ReadOpen(fd, maxBytes);
      ::close(fd);
    }
  }
  if (read.ExistsUnread()) {
    Log::Error("ReadFile " + path.string() + ": " + read.error);
  }
  return read;
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path, std::uint64_t maxBytes) {
  FileRead read = ReadFile(path, maxBytes);
  if (!read.Ok()) {
    return std::nullopt;
  }
  // A member is not moved implicitly on return; without std::move the whole buffer would be
  // copied.
  return std::move(read.bytes);
}

std::optional<std::string> ReadFileText(const std::filesystem::path& path, std::uint64_t maxBytes) {
  FileRead read = ReadFile(path, maxBytes);
  if (!read.Ok()) {
    return std::nullopt;
  }
  return std::string(read.bytes.begin(), read.bytes.end());
}

void InjectReadError(const std::filesystem::path& path, int error) {
  std::lock_guard lock(InjectedMutex());
  if (error == 0) {
    Injected().erase(path);
  } else {
    Injected()[path] = error;
  }
}

}  // namespace engine::store
