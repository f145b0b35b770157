// Every level of the play order as the game draws it: the real start-up (offline, offscreen) with
// the bots playing, and one frame per level at a mid-play moment. A level whose area is mostly one
// flat colour, or that differs grossly from its reference picture, fails: a lighting or material
// regression shows here. The references (tests/data/look/<scene>.png, small thumbnails) are made
// the same way: LOOLEVELS_LOOK_REFERENCES=<dir> writes them there instead of comparing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "app/autoplay/AutoplayRun.h"
#include "app/boot/GameSetup.h"
#include "app/progression/GameApplication.h"
#include "framework/game/BaseGame.h"
#include "games/common/LevelRegistry.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/app/Options.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ui/EventSystem.h"
#include "platform/store/AsyncReader.h"
#include "platform/store/Paths.h"
#include "platform/store/Preferences.h"
#include "services/config/RemoteConfig.h"
#include "services/device/DeviceInfo.h"
#include "ui/views/ViewServices.h"

namespace {

constexpr int SHOT_FRAME = 90;               // frames into a level's play: the bot is at work, the intro is over
constexpr int W = 720, H = 1280, THUMB = 8;  // thumbnails are 90x160
// The level area: below the game view's top panel, above the banner.
constexpr int AREA_BOTTOM = 120, AREA_TOP = 1160;
constexpr double MAX_FLAT_SHARE = 0.9;  // nothing drawn but a clear colour, or everything burnt to white
// Per channel, of 255, over the level area. The start-up scene's light drowning the levels' own
// gave 14 to 42; a rerun of the same build gives 0.
constexpr double MAX_MEAN_DIFFERENCE = 10.0;

struct Thumb {
  int w = W / THUMB, h = H / THUMB;
  std::vector<uint8_t> rgba;
};

Thumb Shrink(const std::vector<uint8_t>& px) {
  Thumb t;
  t.rgba.assign(static_cast<size_t>(t.w) * t.h * 4, 0);
  for (int ty = 0; ty < t.h; ++ty)
    for (int tx = 0; tx < t.w; ++tx)
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int y = ty * THUMB; y < (ty + 1) * THUMB; ++y)
          for (int x = tx * THUMB; x < (tx + 1) * THUMB; ++x) sum += px[(static_cast<size_t>(y) * W + x) * 4 + c];
        t.rgba[(static_cast<size_t>(ty) * t.w + tx) * 4 + c] = static_cast<uint8_t>(sum / (THUMB * THUMB));
      }
  return t;
}

// Share of the level area taken by its most common colour (16 levels per channel).
double FlatShare(const std::vector<uint8_t>& px) {
  std::map<int, int> counts;
  int total = 0, most = 0;
  for (int y = AREA_BOTTOM; y < AREA_TOP; ++y)
    for (int x = 0; x < W; ++x) {
      const uint8_t* p = &px[(static_cast<size_t>(y) * W + x) * 4];
      most = std::max(most, ++counts[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)]);
      ++total;
    }
  return static_cast<double>(most) / total;
}

// Share of the level area burnt to pure white.
double WhiteShare(const std::vector<uint8_t>& px, int bottom, int top) {
  int white = 0;
  for (int y = bottom; y < top; ++y)
    for (int x = 0; x < W; ++x) {
      const uint8_t* p = &px[(static_cast<size_t>(y) * W + x) * 4];
      white += p[0] >= 250 && p[1] >= 250 && p[2] >= 250;
    }
  return static_cast<double>(white) / ((top - bottom) * W);
}

double MeanDifference(const Thumb& a, const engine::Texture& ref) {
  double sum = 0;
  int n = 0;
  for (int y = AREA_BOTTOM / THUMB; y < AREA_TOP / THUMB; ++y)
    for (int x = 0; x < a.w; ++x) {
      engine::Color32 r = ref.GetPixel(x, y);
      const uint8_t* p = &a.rgba[(static_cast<size_t>(y) * a.w + x) * 4];
      sum += std::abs(p[0] - r.r) + std::abs(p[1] - r.g) + std::abs(p[2] - r.b);
      n += 3;
    }
  return sum / n;
}

TEST(LevelLook, EveryLevelOfThePlayOrderLooksLikeItsReference) {
  const auto dir = std::filesystem::temp_directory_path() / ("loolevels-look-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::store::SetAssetDirectory(LOOLEVELS_CONTENT_DIR);
  engine::Log::SetStderrEnabled(false);
  std::vector<std::string> args = {"--offscreen", "--autoplay", "--offline", "--data-dir", dir.string()};
  engine::ParseResult parsed = engine::ParseOptions(args);
  ASSERT_TRUE(parsed.ok) << parsed.error;
  engine::Options options = parsed.options;
  options.ResolveDefaults(false, 1);
  engine::Application::SetRunMode(options.mode);
  engine::store::SetDataDirectory(options.dataDir);
  engine::store::PreferenceStore::ReopenShared();
  Brivolt::RemoteConfig::Instance()->Reset();
  Brivolt::DeviceInfo::Instance()->Reset();
  ViewServices::Reset();
  ASSERT_TRUE(Autoplay::PrepareRun(options, args));

  std::map<std::string, std::vector<uint8_t>> shots;
  std::vector<std::string> order;
  {
    engine::TestWorld::Config config;
    config.seed = options.seed;
    engine::TestWorld tw(config);
    // The game's own systems, but frames drawn only when asked: a software rasteriser would take
    // minutes over the whole game.
    engine::Options undrawn = options;
    undrawn.mode = engine::RunMode::HEADLESS;
    engine::InstallRenderSystems(tw.world(), undrawn);
    engine::RenderSystem render{engine::RenderSettingsOptions{}};
    if (!render.ok()) GTEST_SKIP() << "no offscreen GL context on this machine";
    ASSERT_TRUE(Brivolt::RegisterGame(tw.world(), options));
    Autoplay::InstallRun(tw.world(), options);
    engine::SceneManager::LoadScene(Brivolt::FIRST_SCENE);
    BaseGame::BaseGame* playing = nullptr;
    int running = 0;
    for (int f = 0; f < 200000 && !tw.world().quitRequested; ++f) {
      tw.Step();
      Brivolt::GameApplication* app = Brivolt::GameApplication::Instance();
      BaseGame::BaseGame* game = app ? app->GetCurrentGame() : nullptr;
      if (!game || game->GetRunState() != BaseGame::RunState::RUNNING) continue;
      if (game != playing) playing = game, running = 0;
      if (++running != SHOT_FRAME) continue;
      render.RenderFrame();
      shots[app->GetLevelName()] = render.renderer()->ReadPixels();
    }
    EXPECT_TRUE(tw.world().quitRequested) << "the autoplay did not finish";
    if (auto* app = Brivolt::GameApplication::Instance(); app && app->levelList) order = *app->levelList;
    Autoplay::FinishRun(tw.world(), options, 0);
  }

  const char* write = std::getenv("LOOLEVELS_LOOK_REFERENCES");
  ASSERT_FALSE(order.empty());
  for (const std::string& scene : order) {
    SCOPED_TRACE(scene);
    auto shot = shots.find(scene);
    ASSERT_NE(shot, shots.end()) << "no frame of the level after " << SHOT_FRAME << " frames of play";
    ASSERT_EQ(shot->second.size(), static_cast<size_t>(W) * H * 4);
    EXPECT_LT(FlatShare(shot->second), MAX_FLAT_SHARE) << "the level area is mostly one flat colour";
    Thumb thumb = Shrink(shot->second);
    const std::string name = scene + ".png";
    if (const char* frames = std::getenv("LOOLEVELS_LOOK_FRAMES"))  // the whole frame, to look at
      engine::WritePng(std::string(frames) + "/" + name, W, H, shot->second.data());
    if (write) {
      EXPECT_TRUE(engine::WritePng(std::string(write) + "/" + name, thumb.w, thumb.h, thumb.rgba.data()));
      continue;
    }
    engine::TexturePtr ref = engine::LoadTextureFile(std::string(LOOLEVELS_SOURCE_DIR) + "/tests/data/look/" + name);
    ASSERT_TRUE(ref && ref->Width() == thumb.w && ref->Height() == thumb.h)
        << "no reference picture: LOOLEVELS_LOOK_REFERENCES=tests/data/look build/tests/test_look makes it";
    EXPECT_LT(MeanDifference(thumb, *ref), MAX_MEAN_DIFFERENCE) << "the level looks unlike its reference";
  }

  ViewServices::Reset();
  engine::store::SetAsyncReadsImmediate(false);
  engine::store::SetDataDirectory({});
  engine::store::PreferenceStore::ReopenShared();
  engine::Log::SetStderrEnabled(true);
  std::filesystem::remove_all(dir);
}

// Before the first touch dims it, a cleaning level shows its resting light: white porcelain on
// white tiles must not burn out (it did at 60-66 % of the screen, the rim lost in the wall).
TEST(LevelLook, TheCleaningLevelsReadBeforeTheFirstTouch) {
  engine::store::SetAssetDirectory(LOOLEVELS_CONTENT_DIR);
  engine::Log::SetStderrEnabled(false);
  engine::Application::SetRunMode(engine::RunMode::OFFSCREEN);
  LooGames::RegisterLevels({true, false});  // standalone: each begins its controller, nobody touches
  for (const char* scene : {"CleanToilet_1", "CleanToilet_2", "CleanToilet_3"}) {
    SCOPED_TRACE(scene);
    engine::TestWorld tw;
    tw.world().AddSystem<engine::EventSystem>();
    engine::RenderSystem render{engine::RenderSettingsOptions{}};
    if (!render.ok()) GTEST_SKIP() << "no offscreen GL context on this machine";
    engine::SceneManager::LoadScene(scene);
    tw.Step(10);
    render.RenderFrame();
    EXPECT_LT(WhiteShare(render.renderer()->ReadPixels(), 0, H), 0.2);
  }
  engine::Log::SetStderrEnabled(true);
}

}  // namespace
