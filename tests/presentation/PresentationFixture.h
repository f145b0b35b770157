#pragma once
// A headless world with a fresh data directory, the packaged assets and a capturing log.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/engine/log/Log.h"
#include "platform/engine/testing/TestWorld.h"
#include "tests/support/TestDirectories.h"

namespace presentation_test {

class WorldTest : public testing::Test {
 protected:
  void SetUp() override {
    dirs = std::make_unique<testsupport::TestDirectories>("pres");
    dir = dirs->Data();
    tw = std::make_unique<engine::TestWorld>();
  }
  void TearDown() override {
    tw.reset();
    dirs.reset();
  }

  std::unique_ptr<testsupport::TestDirectories> dirs;
  std::filesystem::path dir;
  engine::CaptureLogSink log;
  std::unique_ptr<engine::TestWorld> tw;
};

}  // namespace presentation_test
