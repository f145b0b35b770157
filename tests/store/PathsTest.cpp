/*
 * Checks where data and asset files are looked for, which relative names are accepted, and how
 * background reads finish. The directory overrides and the immediate-read switch are global state,
 * so the tests set them, use them and put them back. An empty path removes an override.
 */
#include "TempDir.h"
#include "platform/engine/log/Log.h"
#include "platform/store/AsyncReader.h"
#include "platform/store/AtomicWrite.h"
#include "platform/store/Paths.h"

#include <gtest/gtest.h>
#include <cstdlib>

using namespace engine::store;
using storetest::TempDir;

namespace {

// Sets an environment variable for the scope of a test.
class ScopedEnv {
 public:
  // A null value unsets the variable. The old value is copied because the pointer from getenv may
  // not outlast the next setenv, while the name is kept as a bare pointer and must outlive the
  // object; string literals do.
  ScopedEnv(const char* name, const char* value) : name(name) {
    const char* old = std::getenv(name);
    hadOld = old != nullptr;
    if (hadOld) {
      oldValue = old;
    }
    // The last argument, 1, makes setenv replace a value that is already there.
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { hadOld ? setenv(name, oldValue.c_str(), 1) : unsetenv(name); }

 private:
  const char* name;
  bool hadOld = false;
  std::string oldValue;
};

}  // namespace

TEST(Paths, DataDirectoryFollowsXdgThenHomeThenTheOverride) {
  TempDir dir;
  SetDataDirectory({});
  {
    // The path is a temporary that dies with this statement, which is enough because setenv copies
    // the value.
    ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
    EXPECT_EQ(DataDirectory(), dir / "xdg" / "loolevels");
    // Nothing here created the folder, so DataDirectory must have done it.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg" / "loolevels"));
  }
  SetDataDirectory({});
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", (dir / "home").c_str());
    EXPECT_EQ(DataDirectory(), dir / "home" / ".local" / "share" / "loolevels");
    SetDataDirectory(dir / "override");
    // An override is used as it stands, with no loolevels folder added below it.
    EXPECT_EQ(DataDirectory(), dir / "override");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "override"));
  }
  SetDataDirectory({});
}

TEST(Paths, AssetDirectoryDefaultsToTheContentFolderAndCanBeOverridden) {
  SetAssetDirectory({});
  EXPECT_EQ(AssetDirectory().filename(), "content");
  TempDir dir;
  SetAssetDirectory(dir.Path());
  EXPECT_EQ(AssetDirectory(), dir.Path());
  EXPECT_EQ(AssetPath("Config/data.bin").value(), dir / "Config" / "data.bin");
  SetAssetDirectory({});
}

// Two dots count only as a whole path component: a..b/c is fine, while
// CrossPromoData/../../outside goes one level down and two up, and so leaves the directory.
TEST(Paths, NamesThatLeaveTheDirectoryAreRefused) {
  const std::pair<const char*, bool> names[] = {
      {"save.bin", true},
      {"CrossPromoData/game_icon.png", true},
      {"a..b/c", true},
      {"", false},
      {"/etc/passwd", false},
      {"../outside", false},
      {"CrossPromoData/../../outside", false},
      {"..", false},
  };
  for (const auto& [name, safe] : names) {
    EXPECT_EQ(IsSafeRelativeName(name), safe) << name;
  }
  engine::CaptureLogSink log;
  EXPECT_FALSE(DataPath("../x").has_value());
  EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "refused"));
}

TEST(AsyncReader, ReadsOffTheMainThreadAndReportsFailures) {
  TempDir dir;
  ASSERT_TRUE(WriteFileAtomic(dir / "Localizations.txt", "hello=\xe3\x81\x93\n"));
  SetAssetDirectory(dir.Path());
  const auto good = ReadAssetAsync("Localizations.txt");
  const auto missing = ReadFileAsync(dir / "missing.txt");
  const auto unsafe = ReadAssetAsync("../etc/passwd");
  // Even a refused name yields a handle that can be waited on and then reports failure, so callers
  // need no separate check for null.
  for (const auto& read : {good, missing, unsafe}) {
    read->Wait();
    EXPECT_TRUE(read->IsDone());
  }
  EXPECT_TRUE(good->Succeeded());
  EXPECT_EQ(good->Text(), "hello=\xe3\x81\x93\n");
  EXPECT_FALSE(missing->Succeeded());
  EXPECT_TRUE(missing->Bytes().empty());
  EXPECT_FALSE(unsafe->Succeeded());
  SetAssetDirectory({});
}

TEST(AsyncReader, ImmediateModeCompletesInsideTheCall) {
  TempDir dir;
  ASSERT_TRUE(WriteFileAtomic(dir / "a.txt", "abc"));
  SetAsyncReadsImmediate(true);
  const auto read = ReadFileAsync(dir / "a.txt");
  // Switched back before the result is looked at; IsDone without a Wait then shows that the read
  // finished inside the call.
  SetAsyncReadsImmediate(false);
  ASSERT_TRUE(read->IsDone());
  EXPECT_EQ(read->Text(), "abc");
}
