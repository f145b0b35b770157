/*
 * Gives each test its own directory and a way to count what is in one.
 */
#pragma once
// A fresh directory under the system temp dir, removed with everything in it at scope end.
#include <unistd.h>
#include <filesystem>
#include <string>
#include <system_error>

namespace storetest {

class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "loolevels-store-XXXXXX").string();
    path = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
  }
  ~TempDir() {
    std::error_code error;
    // The error_code form does not throw, which matters in a destructor.
    std::filesystem::remove_all(path, error);
  }
  // A copy would delete the directory while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path; }
  std::filesystem::path operator/(const std::string& name) const { return path / name; }

 private:
  std::filesystem::path path;
};

// Counts direct entries, subfolders included, without going into them.
inline std::size_t CountFiles(const std::filesystem::path& dir) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) {
    ++n;
  }
  return n;
}

}  // namespace storetest
