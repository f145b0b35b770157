#pragma once
// A fresh data directory, the packaged settings pointed at a running PublisherService, a fresh
// device record, a headless world and a frame step that lets the network finish first.
//
// Frame(): waits (real time, bounded) until every service request in flight has completed, then
// steps one frame of the virtual clock. Network replies thus arrive "between frames", and every
// game timing in these tests runs on the stepped clock alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/common/Logger.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/net/HttpSystem.h"
#include "platform/sdk/device/BrivoltSDK.h"
#include "platform/sdk/device/DevicePlatform.h"
#include "platform/sdk/device/FacebookAppEvents.h"
#include "platform/store/AsyncReader.h"
#include "platform/store/Paths.h"
#include "platform/store/Preferences.h"
#include "services/common/ServiceRequest.h"
#include "services/common/Settings.h"
#include "services/device/DeviceInfo.h"
#include "tests/support/PublisherService.h"
#include "tests/support/TestDirectories.h"

namespace servicetest {

// Owns the sequences a test starts.
struct Runner : engine::Behaviour {};

class ServiceTest : public testing::Test {
 protected:
  void SetUp() override {
    dirs = std::make_unique<testsupport::TestDirectories>("services");
    dir = dirs->Data();
    ASSERT_TRUE(service.Start());
    ASSERT_TRUE(Brivolt::Settings::Load());
    Settings().MergeJsonText(service.SettingsMembers().dump(), "test service");
    Settings().Set("countryCode", "VN");
    Settings().Set("advertisingId", "ad-1234");
    Settings().ApplyDeviceKnobs();
    Brivolt::SDK::DevicePlatform::SetNetworkReachable(true);
    Brivolt::SDK::FacebookAppEvents::Reset();
    Brivolt::DeviceInfo::Instance()->Reset();
    runner = world.world().CreateGameObject("runner")->AddComponent<Runner>();
  }

  void TearDown() override {
    // Closing the client's kept-alive connections first lets the servers stop at once.
    if (auto* http = world.world().GetSystem<engine::net::HttpSystem>()) world.world().RemoveSystem(http);
    service.Stop();
    Brivolt::DeviceInfo::Instance()->Reset();
    Brivolt::SDK::DevicePlatform::SetNetworkReachable(true);
    dirs.reset();
    engine::store::SetAssetDirectory({});
  }

  static Brivolt::Settings& Settings() { return Brivolt::Settings::Current(); }

  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      auto& client = Brivolt::ServiceHttpClient();
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
      while (client.InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        if (client.InFlight() > 0) client.Wait(5);
      }
      world.Step();
    }
  }

  // Steps frames until the condition holds; false after maxFrames.
  bool FrameUntil(const std::function<bool()>& condition, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      Frame();
    }
    return condition();
  }

  void FrameSeconds(double seconds) {
    const double end = world.clock().MonotonicSeconds() + seconds - 1e-9;
    while (world.clock().MonotonicSeconds() < end) Frame();
  }

  // Runs a sequence on the runner until it ends.
  void Run(engine::Coroutine sequence, int maxFrames = 600) {
    engine::SequenceHandle handle = runner->StartCoroutine(std::move(sequence));
    ASSERT_TRUE(FrameUntil([&] { return !handle.IsRunning(); }, maxFrames));
  }

  Brivolt::DeviceInfo& Device() { return *Brivolt::DeviceInfo::Instance(); }

  // Member names of a JSON object text, in the order written.
  static std::vector<std::string> MemberOrder(const std::string& text) {
    std::vector<std::string> names;
    const auto parsed = nlohmann::ordered_json::parse(text);
    for (const auto& [key, value] : parsed.items()) names.push_back(key);
    return names;
  }

  std::unique_ptr<testsupport::TestDirectories> dirs;
  std::filesystem::path dir;
  engine::CaptureLogSink log;
  engine::TestWorld world;
  testsupport::PublisherService service;
  Runner* runner = nullptr;
};

}  // namespace servicetest
