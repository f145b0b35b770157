#pragma once
// A fresh data directory per test and a sink that captures every log level.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/engine/log/Log.h"
#include "tests/support/TestDirectories.h"

namespace spine {

class DataDirTest : public testing::Test {
 protected:
  void SetUp() override {
    dirs = std::make_unique<testsupport::TestDirectories>("spine");
    dir = dirs->Data();
  }
  void TearDown() override { dirs.reset(); }

  std::unique_ptr<testsupport::TestDirectories> dirs;
  std::filesystem::path dir;
  engine::CaptureLogSink log;
};

}  // namespace spine
