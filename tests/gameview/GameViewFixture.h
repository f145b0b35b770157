/*
 * Drives the real game view and level loop on a simulated world, with the outside services
 * replaced by lambdas that write into the fixture's members. A test sets the flags, steps the
 * world through the helpers and then reads the counters, recorded events and scripted level calls.
 * The usual path is StartAndRun, a win or loss on the running scripted level, then
 * CloseInterstitial if the ad was held. SetUp must have registered the first scene and made the
 * world before StartApplication runs.
 */
#pragma once
// A headless application around the game view: a first scene with the view stack, the level
// list and the language table; ads, tracking, store and version check scripted through the
// view services.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ScriptedLevel.h"
#include "app/progression/GameApplication.h"
#include "framework/events/EventListener.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/testing/TestWorld.h"
#include "presentation/localization/Localization.h"
#include "tests/support/TestDirectories.h"
#include "ui/stack/UIManager.h"
#include "ui/views/ViewServices.h"
#include "ui/views/game/GameView.h"
#include "ui/views/game/GameViewTemplates.h"
#include "ui/views/result/ResultView.h"
#include "ui/views/templates/ShellTemplates.h"

namespace gameview_test {

struct Event {
  std::string name, value;
  friend bool operator==(const Event& a, const Event& b) { return a.name == b.name && a.value == b.value; }
};

class GameViewTest : public testing::Test {
 protected:
  void SetUp() override {
    dirs = std::make_unique<testsupport::TestDirectories>("gameview");
    dir = dirs->Data();
    ScriptedGame::Reset();
    BindServices();
    RegisterShellViewTemplates();
    RegisterGameViewTemplates();
    engine::SceneManager::RegisterScene("GameViewTest_First", [](engine::Scene) {});
    tw = std::make_unique<engine::TestWorld>();
  }

  void TearDown() override {
    // The world goes first, so whatever its destruction triggers still finds the services bound
    // and the directories in place. The bindings capture this fixture and must be dropped before
    // it dies.
    tw.reset();
    ViewServices::Reset();
    dirs.reset();
  }

  void BindServices() {
    ViewServices::Reset();
    ViewServices& s = ViewServices::Current();
    s.SendEvent = [this](const std::string& n, const std::string& v) { events.push_back({n, v}); };
    s.OpenStorePage = [this] { ++storeOpens; };
    s.ClearActiveNativeAd = [this] { ++nativeAdClears; };
    s.UpdateCrossPromoButton = [this](engine::GameObject* button, bool allowNativeAds) {
      promoUpdates.push_back({button ? button->name : "", allowNativeAds});
    };
    s.ShowInterstitial = [this](std::function<void()> closed) {
      // Counts each request, even one whose callback is dropped: two requests while held give a
      // count of 2 but one pending callback. When not held, the callback runs inside the request
      // itself, before the caller continues.
      ++interstitials;
      if (holdInterstitial) {
        if (!pendingInterstitial) pendingInterstitial = std::move(closed);  // one on screen at a time
      } else if (closed) {
        closed();
      }
    };
    s.ShowRewardedVideo = [this](std::function<void(bool)> result) {
      ++rewardedShows;
      // The test decides the outcome by calling this with true or false. A later show replaces an
      // unanswered one, unlike the held interstitial, which keeps the first.
      pendingRewarded = std::move(result);
    };
    s.IsRewardedVideoReady = [this] { return rewardedReady; };
    s.RegisterRewardedLoadedCallback = [this](std::function<void()> loaded) {
      rewardedLoaded = std::move(loaded);
      return 7;
    };
    // There is a single callback slot, so the handle is ignored and the slot is emptied whichever
    // one is passed.
    s.UnRegisterRewardedLoadedCallback = [this](int) { rewardedLoaded = nullptr; };
    s.IsCheckingNewVersion = [this] { return versionChecking; };
    s.HasNewBuildVersion = [this] { return newBuild; };
    s.ResetVersionChecker = [this] {
      // A test that wants the prompt offered again must set the flag anew after this.
      newBuild = false;
      ++versionResets;
    };
  }

  // The first scene with its services, the level list, and the game view pushed and begun.
  void StartApplication(const std::vector<std::string>& levels, bool loadTexts = false) {
    engine::SceneManager::LoadScene("GameViewTest_First");
    engine::GameObject* services = engine::GameObject::Create("Services");
    services->AddComponent<Brivolt::EventListener>();
    Localization* loc = services->AddComponent<Localization>();
    if (loadTexts) {
      bool done = false;
      loc->LoadLanguage("EN", true, [&] { done = true; });
      ASSERT_TRUE(tw->StepUntil([&] { return done; }, 100));
    }
    app = engine::GameObject::Create("GameApplication")->AddComponent<Brivolt::GameApplication>();
    ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    app->GenerateLevelList(levels);
    // The view arrives through the callback, so the wait below needs both the pointer and an idle
    // view stack before Begin. A view of another type would leave the pointer null and fail the
    // wait.
    ui->PushView(GameView::PATH, UILayer::FOREGROUND, [this](UIView* v) { view = dynamic_cast<GameView*>(v); });
    ASSERT_TRUE(tw->StepUntil([&] { return view.Get() && ui->IsReady(); }, 100));
    view->Begin();
  }

  GameView* gv() { return view.Get(); }
  ResultView* Result() const { return ui->GetActiveView<ResultView>(UILayer::FOREGROUND); }

  // Returns the outcome for the caller to assert. A replay keeps the level's name, so this cannot
  // tell the new copy from the old one; count the "begin" calls for that.
  bool RunUntilLevelRuns(const std::string& level, int frames = 600) {
    return tw->StepUntil(
        [&] {
          return gv()->GetState() == GameView::State::RUN && gv()->LevelName() == level && !gv()->IsLoadingLevel();
        },
        frames);
  }
  // The game view started and running its first level.
  void StartAndRun(const std::vector<std::string>& levels, bool loadTexts = false) {
    StartApplication(levels, loadTexts);
    gv()->SetReady();
    // The list must not be empty, since its first entry is the level waited for.
    ASSERT_TRUE(RunUntilLevelRuns(levels.front()));
  }
  // Wins the running level and steps until the result view is up with its push done.
  void WinToResult() {
    ScriptedGame::Running()->SetWin();
    ASSERT_TRUE(tw->StepUntil([&] { return Result() && ui->IsReady(); }, 600));
  }
  void CloseInterstitial() {
    // The slot is emptied before the call, so a callback that requests another held interstitial
    // can store it without having it wiped afterwards. With nothing pending this does nothing.
    auto closed = std::move(pendingInterstitial);
    pendingInterstitial = nullptr;
    if (closed) closed();
  }
  bool HasEvent(const std::string& name, const std::string& value) const {
    for (const Event& e : events)
      if (e.name == name && e.value == value) return true;
    return false;
  }
  int CountCalls(const std::string& level, const std::string& call) const {
    int n = 0;
    // The comparison adds 1 or 0: after begin, end, begin on one level, counting "begin" gives 2.
    for (const LifeCall& c : ScriptedGame::Calls()) n += c.level == level && c.call == call;
    return n;
  }

  std::unique_ptr<testsupport::TestDirectories> dirs;
  std::filesystem::path dir;
  engine::CaptureLogSink log;
  std::unique_ptr<engine::TestWorld> tw;
  // Both point at components living in the world, so they must not be used once TearDown has reset
  // it.
  Brivolt::GameApplication* app = nullptr;
  UIManager* ui = nullptr;
  engine::Ref<GameView> view;

  std::vector<Event> events;
  std::vector<std::pair<std::string, bool>> promoUpdates;  // button name, native ads allowed
  int storeOpens = 0, nativeAdClears = 0, interstitials = 0, rewardedShows = 0, versionResets = 0;
  // The lambdas read these at call time, so a test may change them in the middle of a run.
  bool holdInterstitial = false, rewardedReady = false, versionChecking = false, newBuild = false;
  std::function<void()> pendingInterstitial, rewardedLoaded;
  std::function<void(bool)> pendingRewarded;
};

}  // namespace gameview_test
