/*
 * Resolves the data and asset directories and joins checked names onto them. Each directory sits
 * in an optional: its getter fills an empty one with the default, and its setter replaces or
 * clears it. The getters return references into that state, so a reference must not be kept across
 * a setter call.
 */
#include "platform/store/Paths.h"

#include "platform/engine/log/Log.h"

#include <cstdlib>
#include <system_error>

namespace engine::store {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> dataDirectory;
std::optional<fs::path> assetDirectory;

fs::path DefaultDataDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Only an absolute value counts; a relative or empty one falls through to HOME.
  if (xdg != nullptr && xdg[0] == '/') {
    return fs::path(xdg) / "loolevels";
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return fs::path(home) / ".local" / "share" / "loolevels";
  }
  Log::Warning("Paths: neither XDG_DATA_HOME nor HOME is set; keeping data in ./loolevels-data");
  return fs::current_path() / "loolevels-data";
}

fs::path ExecutableDirectory() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path() : exe.parent_path();
}

fs::path DefaultAssetDirectory() {
  const fs::path exeDir = ExecutableDirectory();
  // This file sits at platform/store/ in the source tree; its root holds content/.
  const fs::path sourceContent = fs::path(__FILE__).parent_path().parent_path().parent_path() / "content";
  const fs::path candidates[] = {
      exeDir / "content",
      exeDir.parent_path() / "share" / "loolevels" / "content",
      exeDir.parent_path() / "content",
      sourceContent,
  };
  std::error_code error;
  for (const fs::path& candidate : candidates) {
    // With an error code, a candidate that cannot be examined counts as no directory instead of
    // throwing.
    if (fs::is_directory(candidate, error)) {
      return candidate;
    }
  }
  Log::Error("Paths: no content directory found; use --assets-dir");
  // Returned although it was not found, so callers still get a path; AssetDirectory() keeps it,
  // and the search is not repeated.
  return exeDir / "content";
}

}  // namespace

const fs::path& DataDirectory() {
  if (!dataDirectory) {
    dataDirectory = DefaultDataDirectory();
  }
  static fs::path created;
  // Creation is tried once per directory and again after SetDataDirectory changes it. `created` is
  // set even on failure, so the error is not logged on every call.
  if (created != *dataDirectory) {
    std::error_code error;
    fs::create_directories(*dataDirectory, error);
    if (error) {
      Log::Error("Paths: cannot create data directory " + dataDirectory->string() + ": " + error.message());
    }
    created = *dataDirectory;
  }
  return *dataDirectory;
}

void SetDataDirectory(const fs::path& dir) {
  // Made absolute at once, so a later change of working directory does not move it.
  dataDirectory = dir.empty() ? std::nullopt : std::optional<fs::path>(fs::absolute(dir));
}

const fs::path& AssetDirectory() {
  if (!assetDirectory) {
    assetDirectory = DefaultAssetDirectory();
  }
  return *assetDirectory;
}

void SetAssetDirectory(const fs::path& dir) {
  assetDirectory = dir.empty() ? std::nullopt : std::optional<fs::path>(fs::absolute(dir));
}

bool IsSafeRelativeName(std::string_view name) {
  // A NUL would end the path early in a system call, so the name opened would differ from the name
  // checked.
  if (name.empty() || name.find('\0') != std::string_view::npos) {
    return false;
  }
  const fs::path path(name);
  if (path.has_root_path()) {
    return false;
  }
  for (const fs::path& part : path) {
    // Whole components are compared: "a/../b" is refused although it would stay inside, while
    // "..a" passes.
    if (part == "..") {
      return false;
    }
  }
  return true;
}

std::optional<fs::path> DataPath(std::string_view name) {
  if (!IsSafeRelativeName(name)) {
    Log::Error("Paths: refused data file name '" + std::string(name) + "'");
    return std::nullopt;
  }
  return DataDirectory() / fs::path(name);
}

std::optional<fs::path> AssetPath(std::string_view name) {
  if (!IsSafeRelativeName(name)) {
    Log::Error("Paths: refused asset name '" + std::string(name) + "'");
    return std::nullopt;
  }
  return AssetDirectory() / fs::path(name);
}

}  // namespace engine::store
