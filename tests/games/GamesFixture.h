/*
 * Gives each game test its own headless world. SetUp points the asset directory at the packaged
 * content and builds the world with an event system before the test body runs, and TearDown
 * destroys it. LoadLevel replaces the scene, steps one frame and returns the first live object of
 * the wanted type, or null if there is none, so tests check it before use.
 */
#pragma once
// A headless world with the packaged assets, the level scenes registered and the event system.
#include <gtest/gtest.h>

#include <memory>

#include "framework/common/FindObjects.h"
#include "framework/game/HapticFeedback.h"
#include "games/common/LevelRegistry.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/render/ui/EventSystem.h"
#include "platform/store/Paths.h"

namespace games_test {

class GamesTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::store::SetAssetDirectory(LOOLEVELS_CONTENT_DIR);
    engine::Log::SetStderrEnabled(false);
    tw = std::make_unique<engine::TestWorld>();
    tw->world().AddSystem<engine::EventSystem>();
    // Registration outlives the world, so the static flag lets it run once per process and not
    // once per test.
    static bool registered = false;
    if (!registered) {
      LooGames::RegisterLevels();
      registered = true;
    }
  }
  void TearDown() override {
    // The world goes while stderr logging is still off, so what it logs on its way out stays
    // quiet.
    tw.reset();
    engine::Log::SetStderrEnabled(true);
  }

  template <class T>
  T* LoadLevel(const std::string& name) {
    engine::SceneManager::LoadScene(name, engine::LoadSceneMode::SINGLE);
    tw->Step();
    auto found = Brivolt::FindLiveObjectsOfType<T>();
    return found.empty() ? nullptr : found.front();
  }

  int Pulses(BaseGame::UIFeedbackType type) const {
    return haptics.Count(type);
  }

  std::unique_ptr<engine::TestWorld> tw;
  engine::CaptureLogSink log;
  BaseGame::HapticRecorder haptics;
};

}  // namespace games_test
