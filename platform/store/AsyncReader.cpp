/*
 * Reads whole files on one lazily started background thread, or inside the call when reads are
 * immediate or the path is empty. A request becomes a shared handle that is queued, filled by the
 * worker and then marked done. The mutex guards the queue and the stop flag, while the handle's
 * contents are published through its atomic done flag alone.
 */
#include "platform/store/AsyncReader.h"

#include "platform/store/Files.h"
#include "platform/store/Paths.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace engine::store {

class AsyncReaderAccess {
 public:
  static std::shared_ptr<AsyncRead> Make(const std::filesystem::path& path) {
    auto read = std::make_shared<AsyncRead>();
    read->path = path;
    return read;
  }

  static void Run(AsyncRead& read) {
    if (!read.path.empty()) {
      if (auto bytes = ReadFileBytes(read.path)) {
        read.bytes = std::move(*bytes);
        read.ok = true;
      }
    }
    Finish(read);
  }

  static void Finish(AsyncRead& read) {
    // The release store comes after bytes and ok are written and pairs with the acquire load in
    // IsDone and Wait, so a caller that sees done also sees the result. Nothing may write to the
    // handle after this.
    read.done.store(true, std::memory_order_release);
    read.done.notify_all();
  }
};

namespace {

class Worker {
 public:
  ~Worker() {
    {
      std::lock_guard lock(mutex);
      // Set under the mutex so that the worker cannot miss it between testing its condition and
      // going to sleep.
      stopping = true;
    }
    wake.notify_all();
    if (thread.joinable()) {
      thread.join();
    }
  }

  void Push(std::shared_ptr<AsyncRead> read) {
    {
      std::lock_guard lock(mutex);
      queue.push_back(std::move(read));
      // The first push starts the thread, so a program that never queues a read never has one to
      // join.
      if (!thread.joinable()) {
        thread = std::thread([this] { Loop(); });
      }
    }
    wake.notify_one();
  }

 private:
  void Loop() {
    for (;;) {
      std::shared_ptr<AsyncRead> read;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        // An empty queue here means stopping is set. Reads still queued at shutdown are finished
        // first, so the destructor waits for them and nobody is left blocked in Wait.
        if (queue.empty()) {
          return;
        }
        read = std::move(queue.front());
        queue.pop_front();
      }
      // Runs with the mutex released, so a slow disk does not hold up Push. The local pointer
      // keeps the handle alive if the caller has dropped it.
      AsyncReaderAccess::Run(*read);
    }
  }

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::shared_ptr<AsyncRead>> queue;
  std::thread thread;
  bool stopping = false;
};

Worker& TheWorker() {
  static Worker worker;
  return worker;
}

#ifdef __EMSCRIPTEN__
// The browser build has no threads and its packaged files are in memory: every read is done on the spot.
constexpr bool ALWAYS_IMMEDIATE = true;
#else
constexpr bool ALWAYS_IMMEDIATE = false;
#endif
bool immediateReads = ALWAYS_IMMEDIATE;

}  // namespace

void AsyncRead::Wait() const { done.wait(false, std::memory_order_acquire); }

std::shared_ptr<const AsyncRead> ReadFileAsync(const std::filesystem::path& path) {
  std::shared_ptr<AsyncRead> read = AsyncReaderAccess::Make(path);
  if (immediateReads || path.empty()) {
    AsyncReaderAccess::Run(*read);
  } else {
    TheWorker().Push(read);
  }
  return read;
}

std::shared_ptr<const AsyncRead> ReadAssetAsync(std::string_view name) {
  const std::optional<std::filesystem::path> path = AssetPath(name);
  // A rejected name becomes an empty path, which ReadFileAsync completes at once with ok still
  // false.
  return ReadFileAsync(path ? *path : std::filesystem::path());
}

void SetAsyncReadsImmediate(bool immediate) { immediateReads = immediate || ALWAYS_IMMEDIATE; }

}  // namespace engine::store
