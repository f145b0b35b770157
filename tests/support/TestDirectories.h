#pragma once
// Points the game's data directory at a fresh folder of the running test, and its assets at the
// packaged content, for as long as it lives. File reads finish inside the frame that asks and
// the log stays off stderr (tests capture it instead). Destroy the test's world first: the world
// may still save into the data directory on the way out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/engine/log/Log.h"
#include "platform/store/AsyncReader.h"
#include "platform/store/Paths.h"
#include "platform/store/Preferences.h"

namespace testsupport {

class TestDirectories {
 public:
  // The folder is named after the prefix, the process and the current test; `dataSubdir`, when
  // given, makes the data directory a folder inside it (room beside it for other files).
  explicit TestDirectories(const std::string& prefix, const std::string& dataSubdir = {}) {
    std::string name = "loolevels-" + prefix + "-" + std::to_string(::getpid());
    if (const auto* info = testing::UnitTest::GetInstance()->current_test_info())
      name += std::string("-") + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';  // parameterised names hold slashes
    root = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(root);
    data = dataSubdir.empty() ? root : root / dataSubdir;
    std::filesystem::create_directories(data);
    engine::store::SetDataDirectory(data);
    engine::store::SetAssetDirectory(LOOLEVELS_CONTENT_DIR);
    engine::store::PreferenceStore::ReopenShared();
    engine::store::SetAsyncReadsImmediate(true);
    engine::Log::SetStderrEnabled(false);
  }
  ~TestDirectories() {
    engine::store::SetAsyncReadsImmediate(false);
    engine::store::PreferenceStore::ReopenShared();
    engine::store::SetDataDirectory({});
    engine::Log::SetStderrEnabled(true);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  TestDirectories(const TestDirectories&) = delete;
  TestDirectories& operator=(const TestDirectories&) = delete;

  const std::filesystem::path& Root() const { return root; }
  const std::filesystem::path& Data() const { return data; }

 private:
  std::filesystem::path root;
  std::filesystem::path data;
};

}  // namespace testsupport
