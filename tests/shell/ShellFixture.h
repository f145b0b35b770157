#pragma once
// Boots the whole application in a headless test world: settings from the packaged content (and
// an optional override file), the game's templates and levels, and the first scene.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/boot/Boot.h"
#include "app/boot/GameSetup.h"
#include "platform/engine/app/Options.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/sdk/device/DevicePlatform.h"
#include "platform/store/AsyncReader.h"
#include "platform/store/Paths.h"
#include "platform/store/Preferences.h"
#include "services/config/RemoteConfig.h"
#include "services/device/DeviceInfo.h"
#include "tests/support/TestDirectories.h"
#include "ui/views/ViewServices.h"

namespace shell_test {

class ShellTest : public testing::Test {
 protected:
  void SetUp() override {
    dirs = std::make_unique<testsupport::TestDirectories>("shell", "data");
    dir = dirs->Root();
    Brivolt::RemoteConfig::Instance()->Reset();
    Brivolt::DeviceInfo::Instance()->Reset();
    ViewServices::Reset();
  }
  void TearDown() override {
    tw.reset();
    Brivolt::SDK::DevicePlatform::SetNetworkReachable(true);
    dirs.reset();
  }

  // Settings members merged over the packaged ones (written to a --settings file).
  void Boot(bool offline, const std::string& overrides = "") {
    engine::Options options;
    options.offline = offline;
    if (!overrides.empty()) {
      options.settingsFile = (dir / "settings.json").string();
      std::ofstream(options.settingsFile) << overrides;
    }
    tw = std::make_unique<engine::TestWorld>();
    ASSERT_TRUE(Brivolt::RegisterGame(tw->world(), options));
    engine::SceneManager::LoadScene(Brivolt::FIRST_SCENE);
  }

  // Steps frames until the condition holds, giving the local service a moment of real time per
  // frame (requests travel over real sockets while the game clock is stepped).
  bool StepUntilServed(const std::function<bool()>& condition, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames; ++i) {
      tw->Step();
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  std::unique_ptr<testsupport::TestDirectories> dirs;
  std::filesystem::path dir;
  engine::CaptureLogSink log;
  std::unique_ptr<engine::TestWorld> tw;
};

}  // namespace shell_test
