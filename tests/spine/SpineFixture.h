#pragma once
// A fresh data directory per test and a sink that captures every log level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/engine/log/Log.h"
#include "platform/store/Paths.h"
#include "platform/store/Preferences.h"

namespace spine {

class DataDirTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "loolevels-spine-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';  // parameterised names hold slashes
    dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::store::SetDataDirectory(dir);
    engine::store::PreferenceStore::ReopenShared();
    engine::Log::SetStderrEnabled(false);
  }
  void TearDown() override {
    engine::store::PreferenceStore::ReopenShared();
    engine::store::SetDataDirectory({});
    engine::Log::SetStderrEnabled(true);
    std::filesystem::remove_all(dir);
  }

  std::filesystem::path dir;
  engine::CaptureLogSink log;
};

}  // namespace spine
