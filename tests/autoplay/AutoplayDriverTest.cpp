// The autoplay driver over the game view and the real levels: bots win the levels, next is
// tapped on each result, each interstitial is closed by a tap on its card's close button, the
// run stops after N levels or at the end of the play order; a recorded run replays the same.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ads/AdCardPresenter.h"
#include "app/autoplay/AutoplayDriver.h"
#include "app/progression/GameApplication.h"
#include "framework/events/EventListener.h"
#include "framework/game/BaseGame.h"
#include "games/common/LevelBot.h"
#include "games/common/LevelRegistry.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/input/record/InputRecorder.h"
#include "platform/engine/input/record/InputRecording.h"
#include "platform/engine/input/record/InputReplayer.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/render/ui/EventSystem.h"
#include "platform/sdk/mediation/SimulatedAdNetwork.h"
#include "platform/store/AsyncReader.h"
#include "platform/store/Paths.h"
#include "platform/store/Preferences.h"
#include "presentation/localization/Localization.h"
#include "ui/stack/UIManager.h"
#include "ui/views/ViewServices.h"
#include "ui/views/game/GameView.h"
#include "ui/views/game/GameViewTemplates.h"
#include "ui/views/templates/ShellTemplates.h"

namespace {

using Brivolt::SDK::AdFormat;
using Brivolt::SDK::SimulatedAdNetwork;
// The load, the ready check and the show must name the same unit, otherwise a loaded ad would not
// be found.
constexpr const char* UNIT = "autoplay-interstitial";

// Interstitials from the simulated network, shown on its card; nothing closes them but a tap.
struct InterstitialHost : Brivolt::SDK::IMediationListener {
  // Callback of the ad on screen, stored by the ShowInterstitial service just before the network
  // is asked. Empty while no ad is open.
  std::function<void()> closed;
  int shown = 0, hidden = 0;
  // The game goes on first, then the next ad is requested, so one can be ready for a later result.
  void OnInterstitialHidden(const std::string&) override {
    ++hidden;
    Run();
    SimulatedAdNetwork::Instance().LoadInterstitial(UNIT);
  }
  void OnInterstitialDisplayFailed(const std::string&, int) override { Run(); }
  void Run() {
    // Moved out and cleared before the call, because the callback may ask for another ad and store
    // a new one here. Clearing after the call would wipe that one. A moved-from function has no
    // defined content, hence the explicit nullptr.
    auto c = std::move(closed);
    closed = nullptr;
    if (c) c();
  }
};

// Goes straight to RUNNING and has no code that ends the level, so the run can leave it by a skip
// alone.
class EndlessGame : public BaseGame::BaseGame {
 public:
  void BeginGame(bool isRefresh) override {
    BaseGame::BeginGame(isRefresh);
    // Inside this class, BaseGame names the base class, so the namespace of the same name needs
    // the leading ::.
    runState = ::BaseGame::RunState::RUNNING;
  }
};

// Plays a while, then asks for the skip as a player would on a level that never ends.
class SkippingBot : public LooGames::LevelBot {
 public:
  void Act(engine::InputQueue&) override { ++frames; }
  // True from the 31st call of Act onwards. The bot sends no input of its own until then.
  bool WantsSkip() const override { return frames > 30; }

 private:
  int frames = 0;
};

// What one run leaves behind. Printed lines, events and progress bytes can be compared directly
// between a recorded and a replayed run.
struct RunOutput {
  std::vector<std::string> printed;
  std::vector<std::string> events;
  std::string progress;
  // Stays at -1 until the driver's code is copied in, so an unfilled result is not mistaken for
  // success.
  int exitCode = -1;
  bool quit = false;
  int interstitialsClosed = 0;
};

class AutoplayTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("loolevels-autoplay-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::store::SetAssetDirectory(LOOLEVELS_CONTENT_DIR);
    // This switch, the stderr switch and the data directory hold for the whole process, which is
    // why TearDown puts them back.
    engine::store::SetAsyncReadsImmediate(true);
    engine::Log::SetStderrEnabled(false);
    // The registries live as long as the process while a fixture lives for one test, so
    // registration runs once, guarded by this static flag.
    static bool registered = false;
    if (!registered) {
      RegisterShellViewTemplates();
      RegisterGameViewTemplates();
      LooGames::RegisterLevels();
      engine::SceneManager::RegisterScene("AutoplayTest_First", [](engine::Scene) {});
      // A level with no end of its own, left by the skip button.
      engine::SceneManager::RegisterScene(
          "AutoplaySkip_1", [](engine::Scene) { engine::GameObject::Create("Endless")->AddComponent<EndlessGame>(); });
      // The bot is registered under the part of the name before the number, which fits the scene
      // "AutoplaySkip_1" above. The factory makes a new bot, so its frame count starts at zero.
      LooGames::RegisterBot("AutoplaySkip_", [] { return std::make_unique<SkippingBot>(); });
      registered = true;
    }
  }
  void TearDown() override {
    ViewServices::Reset();
    engine::store::SetAsyncReadsImmediate(false);
    engine::store::SetDataDirectory({});
    engine::store::PreferenceStore::ReopenShared();
    engine::Log::SetStderrEnabled(true);
    std::filesystem::remove_all(dir);
  }

  // One process's run: a fresh world over the data directory `data`, started like the
  // application's first scene, played by the driver until it quits.
  // With `screen` the ads are drawn on their card and stay until its close button is tapped;
  // headless they close themselves.
  RunOutput Play(const std::string& data, const std::vector<std::string>& levels, int limit, bool screen,
                 const std::function<void(engine::World&)>& install = {}) {
    RunOutput out;
    engine::Application::SetRunMode(screen ? engine::RunMode::OFFSCREEN : engine::RunMode::HEADLESS);
    std::filesystem::create_directories(dir / data);
    engine::store::SetDataDirectory(dir / data);
    // Must follow the change of directory, so that the run sees the progress saved under its own
    // data name and not that of the run before.
    engine::store::PreferenceStore::ReopenShared();
    engine::TestWorld tw;
    tw.world().AddSystem<engine::EventSystem>();
    // A recorder or replayer is added before scenes, views and driver exist, so it is in place
    // from the first step.
    if (install) install(tw.world());

    ViewServices::Reset();
    ViewServices& s = ViewServices::Current();
    // These services are global but capture locals of this call by reference. They may not be used
    // once Play has returned, and are reset at the start of the next Play and in TearDown.
    s.SendEvent = [&](const std::string& n, const std::string& v) { out.events.push_back(n + "=" + v); };
    InterstitialHost host;
    SimulatedAdNetwork& net = SimulatedAdNetwork::Instance();
    Brivolt::SDK::AdNetworkKnobs knobs;
    knobs.initDelay = 0.1;
    knobs.loadDelay = 0.5;
    if (screen) knobs.autoCloseSeconds = -1;  // only the player closes an ad
    net.Reset(knobs);
    net.AddListener(&host);
    // A rewarded video is always ready and always earns its reward.
    s.IsRewardedVideoReady = [] { return true; };
    s.ShowRewardedVideo = [](std::function<void(bool)> result) { result(true); };
    s.ShowInterstitial = [&](std::function<void()> closed) {
      // With no ad ready the closed callback runs at once, so the game moves on to the next level
      // without waiting.
      if (!net.IsInterstitialReady(UNIT)) return closed();
      // Stored before the show, so that a display failure reported straight away already finds the
      // callback.
      host.closed = std::move(closed);
      ++host.shown;
      net.ShowInterstitial(UNIT);
    };

    engine::SceneManager::LoadScene("AutoplayTest_First");
    engine::GameObject* services = engine::GameObject::Create("Services");
    services->AddComponent<Brivolt::EventListener>();
    services->AddComponent<Localization>();
    Brivolt::AdCardPresenter::Create();
    net.InitializeSdk();
    auto* app = engine::GameObject::Create("GameApplication")->AddComponent<Brivolt::GameApplication>();
    auto* ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    app->LoadData();
    app->GenerateLevelList(levels);
    engine::Ref<GameView> view;
    ui->PushView(GameView::PATH, UILayer::FOREGROUND, [&](UIView* v) { view = dynamic_cast<GameView*>(v); });
    // The view arrives over later steps. It is used right below, so the run first waits until it
    // exists and the UI manager is ready.
    EXPECT_TRUE(tw.StepUntil([&] { return view.Get() && ui->IsReady(); }, 100));
    net.LoadInterstitial(UNIT);
    view->Begin();
    view->SetReady();

    Autoplay::AutoplayDriver::Settings settings;
    // A limit of -1 plays to the end of the order, as the whole, skip and replay tests do.
    settings.levelLimit = limit;
    settings.print = [&](const std::string& line) { out.printed.push_back(line); };
    auto* driver = tw.world().AddSystem<Autoplay::AutoplayDriver>(settings);
    // The bound ends a run that hangs. In that case quit stays false and the checks on the result
    // fail instead of the test never returning.
    for (int f = 0; f < 40000 && !tw.world().quitRequested; ++f) tw.Step();
    out.quit = tw.world().quitRequested;
    out.exitCode = driver->ExitCode();
    out.interstitialsClosed = host.hidden;
    // Read while the world still exists, so it holds what the game saved during play and not
    // something written on shutdown.
    std::ifstream progress(dir / data / "game.bin", std::ios::binary);
    std::ostringstream bytes;
    bytes << progress.rdbuf();
    out.progress = bytes.str();
    // The network is a shared instance and outlives this call, while the host is a local, so it
    // has to be taken off.
    net.RemoveListener(&host);
    engine::Application::SetRunMode(engine::RunMode::HEADLESS);
    return out;
  }

  std::filesystem::path dir;
};

const std::vector<std::string> LEVELS = {"CleanToilet_1", "PoopFall_1", "CleanToilet_2"};

TEST_F(AutoplayTest, PlaysTheWholeOrderThroughResultsAndAds) {
  RunOutput r = Play("whole", LEVELS, -1, true);
  // Three level lines and one closing summary.
  ASSERT_EQ(r.printed.size(), 4u) << testing::PrintToString(r.printed);
  // The play order spreads the groups: CleanToilet_1, PoopFall_1, CleanToilet_2.
  const char* scenes[] = {"CleanToilet_1", "PoopFall_1", "CleanToilet_2"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(r.printed[i].find(scenes[i]), std::string::npos) << r.printed[i];
    EXPECT_NE(r.printed[i].find(" won "), std::string::npos) << r.printed[i];
    EXPECT_NE(r.printed[i].find("level    " + std::to_string(i + 1)), std::string::npos) << r.printed[i];
  }
  EXPECT_NE(r.printed[3].find("3 played, 3 won, 0 lost"), std::string::npos) << r.printed[3];
  EXPECT_NE(r.printed[3].find("end of the play order"), std::string::npos) << r.printed[3];
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.quit);
  // Self-closing is switched off in a run with a screen, so a hidden ad here means that the close
  // button was hit.
  EXPECT_GE(r.interstitialsClosed, 1) << "the ads were closed by taps on their card";
  EXPECT_FALSE(SimulatedAdNetwork::Instance().IsShowingFullScreen());
  // The last level of the order stays current: two records.
  ASSERT_EQ(r.progress.size(), 4u + 2 * 16u);
  EXPECT_EQ(r.progress[2], 2);
  for (int k = 1; k <= 3; ++k) {
    const std::string attempt = "level_attempts_" + std::to_string(k) + "=";
    const std::string completed = "completed_level_" + std::to_string(k) + "=" + scenes[k - 1];
    bool attempted = false, done = false;
    for (const std::string& e : r.events) {
      // Matched by its beginning, since the number of attempts after the = is left open. The
      // completed event must match as a whole, including the scene name.
      attempted = attempted || e.rfind(attempt, 0) == 0;
      done = done || e == completed;
    }
    EXPECT_TRUE(attempted && done) << k << testing::PrintToString(r.events);
  }
}

// A skipped level prints "skip" instead of "won" but still counts among the wins, so the summary
// has 2 won of 2 played and the exit code is 0.
TEST_F(AutoplayTest, ALevelWithNoEndIsLeftByTheSkipAndCountsAsPassed) {
  RunOutput r = Play("skip", {"AutoplaySkip_1", "CleanToilet_1"}, -1, false);
  ASSERT_EQ(r.printed.size(), 3u) << testing::PrintToString(r.printed);
  EXPECT_NE(r.printed[0].find("AutoplaySkip_1"), std::string::npos) << r.printed[0];
  EXPECT_NE(r.printed[0].find(" skip "), std::string::npos) << r.printed[0];
  EXPECT_NE(r.printed[1].find("CleanToilet_1"), std::string::npos) << r.printed[1];
  EXPECT_NE(r.printed[1].find(" won "), std::string::npos) << r.printed[1];
  EXPECT_NE(r.printed[2].find("2 played, 2 won, 0 lost"), std::string::npos) << r.printed[2];
  EXPECT_EQ(r.exitCode, 0);
}

TEST_F(AutoplayTest, StopsAfterNLevelsAndTheNextRunContinues) {
  RunOutput first = Play("continue", LEVELS, 1, false);
  ASSERT_EQ(first.printed.size(), 2u) << testing::PrintToString(first.printed);
  EXPECT_NE(first.printed[0].find("CleanToilet_1"), std::string::npos);
  EXPECT_NE(first.printed[1].find("1 levels won"), std::string::npos) << first.printed[1];
  EXPECT_EQ(first.exitCode, 0);

  // Uses the same data name as the first run, so it starts from the saved progress and plays level
  // 2. Another name would begin again with CleanToilet_1.
  RunOutput second = Play("continue", LEVELS, 1, false);
  ASSERT_EQ(second.printed.size(), 2u) << testing::PrintToString(second.printed);
  EXPECT_NE(second.printed[0].find("PoopFall_1"), std::string::npos) << second.printed[0];
  EXPECT_NE(second.printed[0].find("level    2"), std::string::npos) << second.printed[0];
}

TEST_F(AutoplayTest, AReplayOfARecordedRunGivesTheSameLinesProgressAndEvents) {
  // Lies beside the test folder, not in it, so the cleanup in TearDown does not reach it and the
  // test removes it itself.
  auto recording = (dir.parent_path() / ("loolevels-autoplay-" + std::to_string(::getpid()) + ".rec")).string();
  RunOutput recorded = Play("recorded", LEVELS, -1, true, [&](engine::World& w) {
    w.AddSystem<engine::record::InputRecorder>(recording, 1u, 1.0 / 60.0, std::vector<std::string>{});
  });
  ASSERT_EQ(recorded.exitCode, 0);
  engine::record::Recording r;
  std::string error;
  // The recorder writes when its world goes.
  ASSERT_TRUE(engine::record::LoadRecording(recording, r, error)) << error;
  // An empty recording would make the comparison below say nothing about replayed input.
  EXPECT_FALSE(r.events.empty());

  RunOutput replayed =
      Play("replayed", LEVELS, -1, true, [&](engine::World& w) { w.AddSystem<engine::record::InputReplayer>(r); });
  EXPECT_EQ(replayed.printed, recorded.printed);
  EXPECT_EQ(replayed.progress, recorded.progress);
  EXPECT_EQ(replayed.events, recorded.events);
  EXPECT_EQ(replayed.exitCode, 0);
  std::filesystem::remove(recording);
}

}  // namespace
