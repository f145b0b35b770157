/*
 * Puts one kind of directory entry after another in front of ReadFile and checks the state, bytes
 * and logging for each. ReadFileText must return text exactly when ReadFile reports READ. The
 * injected error stays in force for its path until it is cleared at the end.
 */
#include "platform/store/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "TempDir.h"
#include "platform/engine/log/Log.h"

namespace {

using engine::store::FileState;
using storetest::TempDir;

// What may sit where a data file is expected; none of it may hang, exhaust memory or crash a read.
TEST(Files, OnlyRegularFilesWithinTheCapAreRead) {
  TempDir dir;
  std::ofstream(dir / "plain") << "hello";
  std::ofstream(dir / "big") << std::string(5000, 'x');
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  // Links are followed: this one ends at a device and is refused, while the next ends at a regular
  // file and reads as hello.
  std::filesystem::create_symlink("/dev/zero", dir / "zero");
  std::filesystem::create_symlink(dir / "plain", dir / "link");
  std::filesystem::create_directory(dir / "folder");
  std::ofstream(dir / "failing") << "present, but the disk fails";
  engine::store::InjectReadError(dir / "failing", EIO);
  struct Case {
    const char* name;
    FileState state;
    const char* text;
  } cases[] = {
      {"plain", FileState::READ, "hello"},    {"link", FileState::READ, "hello"},
      {"missing", FileState::MISSING, ""},    {"big", FileState::TOO_LARGE, ""},
      {"fifo", FileState::NOT_REGULAR, ""},   {"zero", FileState::NOT_REGULAR, ""},
      {"folder", FileState::NOT_REGULAR, ""}, {"failing", FileState::READ_ERROR, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::CaptureLogSink log;
    // With a cap of 4096, the 5000-byte file gives TOO_LARGE and no bytes at all, not its first
    // 4096.
    const engine::store::FileRead read = engine::store::ReadFile(dir / c.name, 4096);
    EXPECT_EQ(read.state, c.state) << read.error;
    EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), c.text);
    EXPECT_EQ(engine::store::ReadFileText(dir / c.name, 4096).has_value(), c.state == FileState::READ);
    // Only something there that could not be read is worth a line.
    EXPECT_EQ(!log.Lines().empty(), read.ExistsUnread());
  }
  // Code 0 lifts the fault, and the same path must then read normally.
  engine::store::InjectReadError(dir / "failing", 0);
  EXPECT_TRUE(engine::store::ReadFileText(dir / "failing").has_value());
}

}  // namespace
