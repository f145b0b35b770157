/*
 * Prepares a run of the game in two stages. RegisterGame loads the settings, seeds the session
 * ids, registers templates and levels and installs the hooks; when the scene FIRST_SCENE loads,
 * its callback runs BuildFirstScene, which creates the service objects and, last of them, Boot.
 * The hooks are therefore bound before the services they reach exist, so their lambdas look the
 * singletons up at the moment of the call instead of holding pointers. DebugStart joins the scene
 * only when the run options asked for debug mode.
 */
#include "app/boot/GameSetup.h"

#include <cstdio>

#include "ads/AdStandIns.h"
#include "ads/MaxMediation.h"
#include "app/boot/Boot.h"
#include "app/boot/SocialSetup.h"
#include "app/progression/GameApplication.h"
#include "framework/behaviours/ContentSwitch.h"
#include "framework/common/FindObjects.h"
#include "framework/events/EventListener.h"
#include "games/common/LevelRegistry.h"
#include "games/common/ViewHooks.h"
#include "platform/console/Console.h"
#include "platform/engine/app/Options.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/time/Time.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/sdk/device/BrivoltSDK.h"
#include "platform/sdk/device/Guid.h"
#include "platform/sdk/links/StoreLinks.h"
#include "presentation/localization/Localization.h"
#include "presentation/sound/SoundSystem.h"
#include "services/common/GameInfo.h"
#include "services/common/Settings.h"
#include "services/crosspromo/CrossPromo.h"
#include "services/push/FireBaseMgr.h"
#include "services/store/NewVersionChecker.h"
#include "services/tracking/TrackingManager.h"
#include "ui/stack/UIManager.h"
#include "ui/views/ViewServices.h"
#include "ui/views/debug/DebugView.h"
#include "ui/views/game/GameView.h"
#include "ui/views/game/GameViewTemplates.h"
#include "ui/views/social/SocialTemplates.h"
#include "ui/views/templates/ShellTemplates.h"

namespace Brivolt {

namespace {

// The views reach the services through these actions.
void BindViewServices() {
  ViewServices& v = ViewServices::Current();
  v.SendEvent = [](const std::string& name, const std::string& value) {
    // An event without a value goes to the one-argument overload rather than carrying an empty
    // value along.
    if (value.empty()) {
      TrackingManager::Instance()->SendEvent(name);
    } else {
      TrackingManager::Instance()->SendEvent(name, value);
    }
  };
  v.CommunityLink = [] { return Settings::Current().GetString("communityLink"); };
  v.BuildVersion = [] { return GameInfo::Current().buildVersion; };
  v.BuildNumber = [] { return GameInfo::Current().buildNumber; };
  v.UpdateCrossPromoButton = [](engine::GameObject* button, bool allowNativeAds) {
    CrossPromo::UpdateButtonOn(button, allowNativeAds);
  };
  v.ClearActiveNativeAd = [] {
    if (CrossPromo* promo = CrossPromo::Instance()) promo->ClearActiveNativeAd();
  };
  v.OpenURL = [](const std::string& url) { SDK::StoreLinks::OpenURL(url); };
  v.OpenStorePage = [] {
    SDK::StoreLinks::OpenURL(SDK::StoreLinks::StoreLink(Settings::Current().GetString("bundleId")));
  };
  // Without an ad manager the ad counts as already closed, so whatever the caller does next still
  // runs. The callback may be empty.
  v.ShowInterstitial = [](std::function<void()> closed) {
    if (MaxMediation* ads = MaxMediation::Instance()) {
      ads->ShowInterstitial(std::move(closed));
    } else if (closed) {
      closed();
    }
  };
  // Without an ad manager the caller still gets its answer at once, and the answer is that no
  // reward was earned.
  v.ShowRewardedVideo = [](std::function<void(bool)> result) {
    if (MaxMediation* ads = MaxMediation::Instance()) {
      ads->ShowRewardedVideo(std::move(result));
    } else if (result) {
      result(false);
    }
  };
  v.IsRewardedVideoReady = [] {
    MaxMediation* ads = MaxMediation::Instance();
    return ads && ads->IsRewardedVideoReady();
  };
  // Each registration gets its own owner key so its token can take it back.
  static int nextToken = 1;
  // The token cast to a pointer is a key and is not dereferenced here. The first registration gets
  // 1, and unregistering token 1 builds the same key with the same name "view". Counting from 1
  // keeps the first key from being a null pointer.
  v.RegisterRewardedLoadedCallback = [](std::function<void()> loaded) {
    int token = nextToken++;
    if (MaxMediation* ads = MaxMediation::Instance())
      ads->RegisterRewardedLoadedCallback(reinterpret_cast<const void*>(static_cast<intptr_t>(token)), "view",
                                          std::move(loaded));
    // Handed out even when no ad manager took the callback, so holding a token does not prove that
    // a registration exists.
    return token;
  };
  v.UnRegisterRewardedLoadedCallback = [](int token) {
    if (MaxMediation* ads = MaxMediation::Instance())
      ads->UnRegisterRewardedLoadedCallback(reinterpret_cast<const void*>(static_cast<intptr_t>(token)), "view");
  };
  // With no checker in the scene this and the next action answer false: nothing is being checked
  // and no newer build is known.
  v.IsCheckingNewVersion = [] {
    NewVersionChecker* c = NewVersionChecker::Instance();
    return c && c->IsChecking();
  };
  v.HasNewBuildVersion = [] {
    NewVersionChecker* c = NewVersionChecker::Instance();
    return c && c->HasNewVersionOnStore();
  };
  v.ResetVersionChecker = [] {
    if (NewVersionChecker* c = NewVersionChecker::Instance()) c->ResetChecker();
  };
}

// Mini-game levels open their overlays through the view stack.
// The levels' poop-or-booger look follows the configuration's content switch.
void BindContentFlag() {
  // Answers with nothing, not with false, while there is no application, so that "not known yet"
  // stays distinct from "switched off". The switch is read at each request, so a later change of
  // hasPoop is picked up.
  ContentFlag::SetSource([]() -> std::optional<bool> {
    if (GameApplication* app = GameApplication::Instance()) return app->hasPoop;
    return std::nullopt;
  });
}

// Translates between the levels, which handle plain game objects, and the view stack, which
// handles UIView components. Pushing and popping each have a second path for a run without
// UIManager, and the two must stay a pair: what was instantiated directly is destroyed directly,
// what was pushed is removed from the stack.
void BindLevelViewHooks() {
  LooGames::ViewHooks::Hooks hooks;
  hooks.pushForeground = [](const std::string& path, LooGames::ViewHooks::ViewCallback done) {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
      // A level played alone has no view stack: its overlay is made directly, so it still arrives.
      engine::GameObject* view = engine::Templates::Instantiate(path);
      if (done) done(view);
      return;
    }
    // A push that ends without a view still reports back, with null, so the level's callback has
    // to accept null.
    ui->PushView(path, UILayer::FOREGROUND, [done](UIView* view) {
      if (done) done(view ? view->gameObject : nullptr);
    });
  };
  hooks.topForeground = [](LooGames::ViewHooks::ViewCallback done) {
    if (UIManager* ui = UIManager::Instance())
      ui->GetTopView(UILayer::FOREGROUND, [done](UIView* view) {
        if (done) done(view ? view->gameObject : nullptr);
      });
  };
  // A null view is ignored on both paths.
  hooks.popView = [](engine::GameObject* view) {
    UIManager* ui = UIManager::Instance();
    if (ui && view)
      ui->RemoveView(view->GetComponent<UIView>());
    else if (view)
      engine::Object::Destroy(view);
  };
  LooGames::ViewHooks::Install(std::move(hooks));
}

}  // namespace

// --debug-mode: once the first level runs, debug mode as if the code had been keyed and three
// commands entered; the debug view with its console panel shows for three seconds, then the
// console's own window over the level.
class DebugStart : public engine::Behaviour {
 public:
  // Counted in Update calls: 180 of them make the three seconds at 60 frames per second.
  static constexpr int PANEL_FRAMES = 180;

 protected:
  void Update() override {
    GameApplication* app = GameApplication::Instance();
    auto views = FindLiveObjectsOfType<GameView>();
    if (!app || views.empty()) return;
    // Debug mode itself tells the two phases apart. While it is off this waits for a running level
    // and then switches it on; from the next Update on, the same test falls through to the
    // countdown.
    if (!app->IsDebugMode()) {
      if (views.front()->GetState() != GameView::State::RUN) return;
      app->EnableDebugMode();
      std::printf("debug-mode: the debug view opens at frame %d\n", engine::Time::frameCount());
      std::fflush(stdout);
      // The terminal is created by EnableDebugMode, so the commands can only follow it. The last
      // one shows the error that goto gives for a scene name that is not registered.
      if (engine::Console* c = app->GetTerminal()) {
        c->EnterCommand("help");
        c->EnterCommand("whoami");
        c->EnterCommand("goto NoSuchLevel");
      }
      views.front()->CheckDebug();
      if (UIManager* ui = UIManager::Instance())
        ui->PushView(DebugView::PATH, UILayer::FOREGROUND, [](UIView* v) {
          if (auto* d = dynamic_cast<DebugView*>(v)) d->ToggleConsole();
        });
      return;
    }
    // The frame that opened the view returned before this point and is not counted; calls 1 to 179
    // return here and the 180th goes on.
    if (++frames < PANEL_FRAMES) return;
    // Ends this behaviour's updates, so the closing below happens once.
    SetEnabled(false);
    for (DebugView* d : FindLiveObjectsOfType<DebugView>()) d->OnClose();
    if (engine::Console* c = app->GetTerminal()) c->visible = true;
  }

 private:
  int frames = 0;
};

// Carries the run option from RegisterGame to BuildFirstScene, which takes no arguments. A scene
// built without RegisterGame keeps the default and gets no DebugStart.
static bool debugModeAtStart = false;

void BuildFirstScene() {
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
  camera->backgroundColor = engine::Color::FromHex(0x76DBE1);
  engine::GameObject::Create("Directional Light")->AddComponent<engine::Light>();

  // Persistent services first: the scene singletons below find them at their own creation.
  engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
  // The pointer is kept because the push channel below is set on this object.
  GameApplication* app = engine::GameObject::Create("GameApplication")->AddComponent<GameApplication>();
  engine::GameObject::Create("TrackingManager")->AddComponent<TrackingManager>();
  engine::GameObject::Create("MaxMediation")->AddComponent<MaxMediation>();
  CrossPromo* promo = engine::GameObject::Create("CrossPromo")->AddComponent<CrossPromo>();
  // The promotion reads the configuration's switch and the ad start through the application.
  promo->ShowCrossPromote = [] {
    GameApplication* a = GameApplication::Instance();
    return a && a->showCrossPromote;
  };
  promo->HasSetupAdNetworks = [] {
    GameApplication* a = GameApplication::Instance();
    return a && a->HasSetupAdNetworks();
  };
  FireBaseMgr* push = engine::GameObject::Create("FireBaseMgr")->AddComponent<FireBaseMgr>();
  // Push registration starts when enough levels have been played (the application raises it).
  if (!app->InitFireBaseEvent) app->InitFireBaseEvent = std::make_shared<BasicEvent>();
  // The channel has to exist by now. ListenTo receives the channel object itself, so one assigned
  // to the application later would be another object, and raising it in RegisterPN would not reach
  // this listener.
  push->ListenTo(app->InitFireBaseEvent);
  // Needs the push manager made above, since the notification channel is attached to it.
  BuildSocialServices(push, GameInfo::Current());

  // Scene singletons that live because the first scene stays loaded.
  engine::GameObject* events = engine::GameObject::Create("EventListener");
  events->AddComponent<EventListener>();
  engine::GameObject* sound = engine::GameObject::Create("SoundSystem");
  SoundSystem* soundSystem = sound->AddComponent<SoundSystem>();
  soundSystem->LoadPackagedClips();
  engine::GameObject::Create("Localization")->AddComponent<Localization>();
  engine::GameObject::Create("NewVersionChecker")->AddComponent<NewVersionChecker>();

  if (debugModeAtStart) engine::GameObject::Create("DebugStart")->AddComponent<DebugStart>();
  // Boot comes after the services its sequence relies on. Its settings are filled in right here
  // because start-up stops without them.
  Boot* boot = engine::GameObject::Create("Boot")->AddComponent<Boot>();
  boot->gameInfo = GameInfo::Current();
}

// The settings come first because later steps read Settings::Current(). On failure it returns
// before anything is registered, so the caller must not go on to load the first scene.
bool RegisterGame(engine::World& /*world*/, const engine::Options& options) {
  if (!Settings::LoadForRun(options.settingsFile, options.offline)) {
    std::fprintf(stderr, "loolevels: %s\n", Boot::MISSING_GAMEINFO);
    return false;
  }
  // A chosen seed (given, or kept by a recording and its replay) repeats the sessions; else each run is new.
  if (options.seedGiven || !options.recordFile.empty() || !options.replayFile.empty())
    SDK::SeedSessionIds(options.seed);
  else
    SDK::RandomSessionIds();
  AdStandIns::Install(Settings::Current());
  if (!options.pushText.empty()) AdStandIns::DeliverPushWhenReady(options.pushText);
  SoundSystem::IsOtherAudioSourcesPlaying = [] { return SDK::BrivoltSDK::IsOtherAudioSourcesPlaying(); };
  SoundSystem::RegisterTemplates();
  RegisterShellViewTemplates();
  RegisterGameViewTemplates();
  RegisterSocialTemplates();
  // A level started alone (--scene) begins its own controller; with --autoplay its bot plays.
  LooGames::LevelOptions levels;
  // Naming any scene counts as a standalone start; with an empty name the levels wait for the
  // normal flow to begin them.
  levels.standalone = !options.scene.empty();
  levels.autoplay = options.autoplay;
  LooGames::RegisterLevels(levels);
  debugModeAtStart = options.debugMode;
  // GameApplication reaches the mediation screen through this function alone; while it is unset,
  // the show_mediation command prints a warning instead.
  GameApplication::showMediationDebugger = [] {
    if (MaxMediation* ads = MaxMediation::Instance()) ads->ShowMediation();
  };
  BindViewServices();
  BindLevelViewHooks();
  BindContentFlag();
  // Only the builder is handed over here; the objects are created when the scene loads, by which
  // time the templates, levels and hooks above are in place.
  engine::SceneManager::RegisterScene(FIRST_SCENE, [](engine::Scene) { BuildFirstScene(); });
  return true;
}

}  // namespace Brivolt
