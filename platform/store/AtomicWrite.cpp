/*
 * Replaces files in one step and clears up the temporaries that interrupted runs leave behind. A
 * write goes to a uniquely named hidden file beside the target, then through fsync, close and
 * rename in that order, and each failure before the rename completes removes the temporary. The
 * name carries the writer's process id, which the cleanup parses back to tell abandoned files from
 * those still being written. The name format is thus shared by TempPathFor and TemporaryPid and
 * must change in both.
 */
#include "platform/store/AtomicWrite.h"

#include "platform/engine/log/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine::store {

namespace {

// For "save.json" in process 4121 the first name is ".save.json.tmp-4121-0". The pid separates
// running processes and the counter separates calls within one. Staying in the target's folder
// keeps the rename on one file system, which rename requires.
std::filesystem::path TempPathFor(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  // Built by appending: GCC 12 warns falsely (-Wrestrict) on "." + std::string.
  std::string name(1, '.');
  name += path.filename().string();
  name += ".tmp-";
  name += std::to_string(::getpid());
  name += '-';
  name += std::to_string(counter.fetch_add(1));
  return path.parent_path() / name;
}

bool Fail(const std::filesystem::path& path, const char* step, int error) {
  Log::Error("WriteFileAtomic " + path.string() + ": " + step + " failed: " + std::strerror(error));
  return false;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      // A signal arrived before anything was written, so the same range is tried again.
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    // write may accept fewer bytes than asked, so the loop goes on from where it stopped.
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Makes the rename itself durable; a failure here does not undo the write, so it is not fatal.
void SyncDirectory(const std::filesystem::path& dir) {
#ifdef __EMSCRIPTEN__
  // The browser's files live in memory; the page copies them to IndexedDB (soon, once per burst).
  EM_ASM({ if (Module.persistFiles) Module.persistFiles(); });
#endif
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  // Catches an empty path and one ending in a slash, for which there is no target to rename onto.
  if (path.filename().empty()) {
    Log::Error("WriteFileAtomic: no file name in '" + path.string() + "'");
    return false;
  }
  const std::filesystem::path temp = TempPathFor(path);
  // O_EXCL makes the open fail if the name already exists, rather than writing into another file.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    return Fail(path, "create temporary file", errno);
  }
  if (!WriteAll(fd, bytes.data(), bytes.size())) {
    // Saved first, because close and unlink may overwrite errno before Fail reports it.
    const int error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return Fail(path, "write", error);
  }
  // The data must reach the disk before the rename; otherwise a power loss could leave the new
  // name pointing at missing or partial content.
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return Fail(path, "flush", error);
  }
  // Some file systems report a write error only on close, so this too counts as a failed write.
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return Fail(path, "close", error);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return Fail(path, "rename", error);
  }
  // By now the target has its new content, so the result is true whatever happens to the directory
  // sync.
  SyncDirectory(path.parent_path());
  return true;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view text) {
  return WriteFileAtomic(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

namespace {

// "PID-N" after the marker, digits only: the tail every temporary of ours carries.
std::optional<long> TemporaryPid(const std::string& name) {
  if (name.size() < 2 || name[0] != '.') {
    return std::nullopt;
  }
  for (const std::string_view marker : {".tmp-", ".part-"}) {
    // The last marker counts, so a target whose own name contains ".tmp-" still parses. A marker
    // at position 0 is refused, since no file name stands before it.
    const std::size_t at = name.rfind(marker);
    if (at == std::string::npos || at == 0) {
      continue;
    }
    const std::string tail = name.substr(at + marker.size());
    const std::size_t dash = tail.find('-');
    const auto digits = [](std::string_view text) {
      return !text.empty() && text.size() <= 12 &&
             std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Both sides of the first dash must be all digits: "77-3" yields 77, while "77-3-4" and "77-"
    // are left alone.
    if (dash != std::string::npos && digits(std::string_view(tail).substr(0, dash)) &&
        digits(std::string_view(tail).substr(dash + 1))) {
      return std::stol(tail.substr(0, dash));
    }
  }
  return std::nullopt;
}

// Another running copy of the game may be writing it still.
bool IsLive(long pid) {
  // Signal 0 delivers nothing and only asks whether the process exists; EPERM means it does but
  // belongs to another user. The range check matters because kill treats 0 and negative values as
  // process groups. Our own pid counts as live, which protects writes under way in this process.
  return pid == static_cast<long>(::getpid()) ||
         (pid > 0 && pid <= INT32_MAX && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM));
}

}  // namespace

int RemoveStaleTemporaries(const std::filesystem::path& dir) {
  int removed = 0;
  std::error_code ec;
  std::vector<std::filesystem::path> folders{dir};
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    // Linked folders are not followed, so the cleanup stays inside dir.
    if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
      folders.push_back(entry.path());
    }
  }
  for (const auto& folder : folders) {
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      const auto pid = TemporaryPid(entry.path().filename().string());
      if (!pid || IsLive(*pid) || !entry.is_regular_file(ec) || entry.is_symlink(ec)) {
        continue;
      }
      if (std::filesystem::remove(entry.path(), ec)) {
        ++removed;
      }
    }
  }
  if (removed > 0) {
    Log::Important("Removed " + std::to_string(removed) + " temporary files left by an interrupted run in " +
                   dir.string());
  }
  return removed;
}

}  // namespace engine::store
