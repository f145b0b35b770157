#pragma once
// A headless world with a fresh data directory, the packaged assets and a capturing log.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/engine/log/Log.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/store/AsyncReader.h"
#include "platform/store/Paths.h"
#include "platform/store/Preferences.h"

namespace presentation_test {

class WorldTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "loolevels-pres-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::store::SetDataDirectory(dir);
    engine::store::SetAssetDirectory(LOOLEVELS_CONTENT_DIR);
    engine::store::PreferenceStore::ReopenShared();
    engine::Log::SetStderrEnabled(false);
    engine::store::SetAsyncReadsImmediate(true);  // file reads finish inside the frame that asks
    tw = std::make_unique<engine::TestWorld>();
  }
  void TearDown() override {
    tw.reset();
    engine::store::SetAsyncReadsImmediate(false);
    engine::store::PreferenceStore::ReopenShared();
    engine::store::SetDataDirectory({});
    engine::Log::SetStderrEnabled(true);
    std::filesystem::remove_all(dir);
  }

  std::filesystem::path dir;
  engine::CaptureLogSink log;
  std::unique_ptr<engine::TestWorld> tw;
};

}  // namespace presentation_test
