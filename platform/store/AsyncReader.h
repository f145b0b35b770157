#pragma once
// Reads whole files off the main thread; the main thread polls the handle for completion.
//
// One background worker serves the reads in the order they were asked for. A handle stays valid
// while anyone holds it; dropping it early is fine (the read finishes and is discarded).
// In immediate mode (SetAsyncReadsImmediate(true), used by headless replays that must not depend
// on thread timing) the read happens inside ReadFileAsync and the handle is done on return.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::store {

class AsyncRead {
 public:
  // True once the read has finished, well or badly; the accessors below are valid from then on.
  bool IsDone() const { return done.load(std::memory_order_acquire); }
  bool Succeeded() const { return IsDone() && ok; }
  const std::vector<std::uint8_t>& Bytes() const { return bytes; }
  std::string Text() const { return std::string(bytes.begin(), bytes.end()); }
  const std::filesystem::path& Path() const { return path; }
  // Blocks until done; for tools and tests, never for the frame loop.
  void Wait() const;

 private:
  friend class AsyncReaderAccess;
  std::filesystem::path path;
  std::vector<std::uint8_t> bytes;
  bool ok = false;
  std::atomic<bool> done{false};
};

std::shared_ptr<const AsyncRead> ReadFileAsync(const std::filesystem::path& path);
// A packaged asset by relative name (checked by AssetPath); an unsafe name is a failed read.
std::shared_ptr<const AsyncRead> ReadAssetAsync(std::string_view name);

void SetAsyncReadsImmediate(bool immediate);

}  // namespace engine::store
