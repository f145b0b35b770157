/*
 * Checks that a file is replaced either whole or not at all, and that leftovers of interrupted
 * writes are cleared away. Failures are real ones: a process limit on file size stops a write
 * halfway, and unusable targets stop it earlier. After each case the tests look at the old
 * content, the number of entries in the directory and the log. The last test builds a directory of
 * look-alike names to pin down which of them count as leftovers.
 */
#include "TempDir.h"
#include "platform/engine/log/Log.h"
#include "platform/store/AtomicWrite.h"
#include "platform/store/Files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>
#include <csignal>
#include <fstream>
#include <string>
#include <vector>

using namespace engine::store;
using storetest::CountFiles;
using storetest::TempDir;

namespace {

// Caps the size of any file this process writes, so a write fails for real even as root
// (where a read-only directory would not stop anything).
class FileSizeCap {
 public:
  // Exceeding the limit raises SIGXFSZ, which by default ends the process. With the signal ignored
  // the write call returns an error instead, so the handler is changed before the limit is
  // lowered.
  explicit FileSizeCap(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved);
    previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit capped = saved;
    // Only the soft limit is lowered. An unprivileged process could not raise the hard limit again
    // in the destructor.
    capped.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &capped);
  }
  ~FileSizeCap() {
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
  }

 private:
  rlimit saved{};
  void (*previousHandler)(int) = SIG_DFL;
};

}  // namespace

TEST(AtomicWrite, CreatesAndReplacesWholeFile) {
  TempDir dir;
  const auto file = dir / "game.bin";
  ASSERT_TRUE(WriteFileAtomic(file, std::string(5000, 'a')));
  // Writing 5 bytes over 5000 would leave a long tail if the old file were overwritten in place.
  ASSERT_TRUE(WriteFileAtomic(file, "short"));
  EXPECT_EQ(ReadFileText(file).value_or(""), "short");
  EXPECT_EQ(CountFiles(dir.Path()), 1u);
}

TEST(AtomicWrite, FailedWriteKeepsOldContentAndLeavesNoTemporaryFile) {
  TempDir dir;
  const auto file = dir / "game.bin";
  ASSERT_TRUE(WriteFileAtomic(file, "old content"));
  engine::CaptureLogSink log;
  {
    // The cap lasts for this block alone, so reading back and checking run without it. At 64 bytes
    // it stops the 4096-byte write partway.
    FileSizeCap cap(64);
    EXPECT_FALSE(WriteFileAtomic(file, std::string(4096, 'n')));
  }
  EXPECT_EQ(ReadFileText(file).value_or(""), "old content");
  EXPECT_EQ(CountFiles(dir.Path()), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "write failed"));
}

TEST(AtomicWrite, UnwritablePlacesFailWithoutSideEffects) {
  TempDir dir;
  std::filesystem::create_directory(dir / "taken");
  std::filesystem::create_directory(dir / "taken" / "child");
  const std::filesystem::path targets[] = {
      dir / "missing" / "file.bin",  // no such directory
      dir / "taken",                 // a non-empty directory stands there
      dir.Path() / "",               // no file name
  };
  engine::CaptureLogSink log;
  for (const auto& target : targets) {
    EXPECT_FALSE(WriteFileAtomic(target, "data")) << target;
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken" / "child"));
  // The one entry is the directory taken, so a temporary file left by a failed attempt would raise
  // the count.
  EXPECT_EQ(CountFiles(dir.Path()), 1u);
  EXPECT_EQ(log.Lines().size(), std::size(targets));
}

TEST(AtomicWrite, StaleTemporariesOfOurNamingAreRemovedAtStart) {
  storetest::TempDir dir;
  std::filesystem::create_directories(dir / "CrossPromoData");
  // Process ids above the kernel's limit never run; our own id stands for a run still writing.
  const std::string gone = "4294967";
  const std::string live = std::to_string(::getpid());
  const std::vector<std::string> stale{".game.bin.tmp-" + gone + "-0", ".prefs.json.tmp-" + gone + "-12",
                                       "CrossPromoData/.data.bin.part-" + gone + "-3"};
  // Each name misses one condition: no temporary suffix, a process that is still alive, a process
  // id that is not a number, no leading dot, or no counter at the end.
  const std::vector<std::string> kept{"game.bin",
                                      ".game.bin.tmp-" + live + "-0",
                                      ".game.bin.tmp-x-1",
                                      "game.bin.tmp-" + gone + "-0",
                                      ".notes",
                                      "CrossPromoData/data.bin",
                                      "CrossPromoData/.data.bin.part-" + gone};
  for (const auto& name : stale) std::ofstream(dir / name) << "half";
  for (const auto& name : kept) std::ofstream(dir / name) << "keep";
  // A directory whose name fits the pattern stays, as the cleanup removes files only. The count of
  // 3 below covers the stale list, including the one in the subdirectory.
  std::filesystem::create_directory(dir / (".folder.tmp-" + gone + "-1"));
  EXPECT_EQ(engine::store::RemoveStaleTemporaries(dir.Path()), 3);
  for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
  EXPECT_TRUE(std::filesystem::exists(dir / (".folder.tmp-" + gone + "-1")));
  EXPECT_EQ(engine::store::RemoveStaleTemporaries(dir / "missing"), 0);
}
