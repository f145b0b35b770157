/*
 * Takes the game from launch to a playable level and keeps its online services up to date
 * afterwards. Awake() sets up the ad monitor and tracking, then Start() launches StartSequence(),
 * a coroutine that suspends between steps while views, device data and configuration load.
 * Configurations come in through OnGameConfigResponse(), which fills GameApplication with settings
 * and a level list filtered against the registered scenes. Once the sequence has set isBootLoaded,
 * regaining focus repeats the connection check, which can fetch a missing user id and a newer
 * configuration through the same callbacks.
 */
#include "app/boot/Boot.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ads/AdQualityMonitor.h"
#include "ads/MaxMediation.h"
#include "app/progression/GameApplication.h"
#include "framework/common/Logger.h"
#include "framework/common/OfflineData.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/world/World.h"
#include "platform/render/scene/Camera.h"
#include "platform/sdk/device/BrivoltSDK.h"
#include "platform/store/AtomicWrite.h"
#include "platform/store/Paths.h"
#include "presentation/localization/Localization.h"
#include "presentation/sound/SoundSystem.h"
#include "services/config/RemoteConfig.h"
#include "services/crosspromo/CrossPromo.h"
#include "services/device/DeviceInfo.h"
#include "services/push/FireBaseMgr.h"
#include "services/store/BrivoltTenjin.h"
#include "services/store/GoogleIAR.h"
#include "services/store/NewVersionChecker.h"
#include "services/tracking/TrackingManager.h"
#include "ui/stack/UIManager.h"
#include "ui/views/SplashView.h"
#include "ui/views/game/GameView.h"

namespace Brivolt {

namespace {

constexpr const char* TAG = "[Boot]";

// Seconds on the clock the game reads (the virtual one in headless runs).
double NowSeconds() {
  engine::World* w = engine::World::Current();
  return w ? static_cast<double>(w->clock().UtcMilliseconds()) / 1000.0 : 0.0;
}

std::string TrueFalse(bool v) { return v ? "True" : "False"; }

}  // namespace

void Boot::Awake() {
  SingletonPersistent::Awake();
  // Start() repeats this test, so an instance that is not the registered one neither initialises
  // the services nor runs the sequence.
  if (!IsRegisteredInstance()) return;
  isInternetConnected = false;
  if (!gameInfo) {
    // Start() checks this flag and does not launch the sequence, which dereferences gameInfo
    // without testing it.
    failed = true;
    std::fprintf(stderr, "loolevels: %s\n", MISSING_GAMEINFO);
    Logger::Error(MISSING_GAMEINFO, TAG);
    if (engine::World* w = engine::World::Current()) w->quitRequested = true;
    return;
  }
  AdQualityMonitor::Initialize();
  BrivoltTenjin::Instance()->Init();
  TrackingManager::Instance()->Initialize(*gameInfo);
}

void Boot::Start() {
  if (failed || !IsRegisteredInstance()) return;
  StartCoroutine(StartSequence());
}

engine::Coroutine Boot::StartSequence() {
  // 1. Splash, progress file.
  isBootLoaded = false;
  TrackingManager* tracking = TrackingManager::Instance();
  tracking->FBAppActive([] { TrackingManager::Instance()->SendEvent("open"); });
  tracking->SendEvent("loading_start");
  const double startLoadingTime = NowSeconds();
  GameApplication* app = GameApplication::Instance();
  // Before anything reads the data directory: what a killed run left half-written goes.
  engine::store::RemoveStaleTemporaries(engine::store::DataDirectory());
  app->LoadData();
  bool isDeviceLoaded = false;
  UIManager* ui = UIManager::Instance();
  ui->PushView(SplashView::PATH, UILayer::OVERLAY);
  co_await ui->WaitForReady();

  // 2-3. Device record.
  bool* deviceLoaded = &isDeviceLoaded;
  // The flag lives in the coroutine frame, which outlasts the suspension below, so the callback
  // may write through the pointer either during Init() or on a later frame.
  DeviceInfo::Instance()->Init([deviceLoaded] { *deviceLoaded = true; });
  isInternetConnected = SDK::BrivoltSDK::IsInternetConnected();
  auto deviceReady = [deviceLoaded] { return *deviceLoaded; };
  co_await engine::WaitUntil(deviceReady);

  // 4. Language and the packaged promotion.
  if (Localization* loc = Localization::Instance()) loc->Initialize();
  if (CrossPromo* promo = CrossPromo::Instance()) {
    engine::Coroutine loading = promo->LoadDefaultData();
    co_await loading;
  }

  // 5. Configuration by connectivity.
  Boot* self = this;
  RemoteConfig::Callback onConfig = [self](const GameConfig& c) { self->OnGameConfigResponse(c); };
  // The stored number is rewritten only in step 10, so a start cut short before that sees the same
  // mismatch next time. Only the LoadOfflineConfig() calls receive the result.
  const bool forceLoadDefault = OfflineData::GetString("BUILD_NUMBER") != gameInfo->buildNumber;
  // Offline there is no id request, version check or online configuration;
  // OnInternetConnectionResponse() makes up for these when focus returns with a connection.
  if (!isInternetConnected) {
    engine::Coroutine offline = RemoteConfig::Instance()->LoadOfflineConfig(onConfig, forceLoadDefault);
    co_await offline;
  } else {
    DeviceInfo* device = DeviceInfo::Instance();
    if (device->bvUID.empty()) {
      std::function<void(const std::string&)> onUid = [self](const std::string& uid) { self->OnBVUIDCallback(uid); };
      engine::Coroutine request = device->RequestingBVUID(*gameInfo, onUid);
      co_await request;
    } else {
      OnBVUIDCallback(device->bvUID);
    }
    // The review component is made on first use, so this both creates and prepares it.
    GoogleIAR::Instance()->InitFlow();
    if (NewVersionChecker* checker = NewVersionChecker::Instance()) checker->StartCheckingNewVersion(*gameInfo);
    if (!ForceTestOfflineData) {
      engine::Coroutine online = RemoteConfig::Instance()->StartLoadingConfig(*gameInfo, onConfig);
      co_await online;
    } else {
      engine::Coroutine offline = RemoteConfig::Instance()->LoadOfflineConfig(onConfig, forceLoadDefault);
      co_await offline;
    }
  }

  // 6. A level list must exist.
  co_await app->WaitForData();

  // 7. At least 3 s of splash, counted from the start of the sequence.
  float remain = static_cast<float>(3.0 - (NowSeconds() - startLoadingTime));
  {
    std::ostringstream line;
    line << "-------------- Remain : " << remain << " seconds";
    Logger::Info(line.str(), TAG);
  }
  if (remain > 0) co_await engine::WaitSeconds(remain);

  // 8. The game view; it starts loading the current level at once.
  ::GameView* gameView = nullptr;
  ::GameView** gameViewSlot = &gameView;
  // The slot points at a local of this coroutine, valid while it is suspended in the wait below.
  // It stays null if the view is not a GameView, and step 10 then skips SetReady().
  ui->PushView(::GameView::PATH, UILayer::FOREGROUND, [gameViewSlot](UIView* view) {
    if (auto* gv = dynamic_cast<::GameView*>(view)) {
      *gameViewSlot = gv;
      gv->Begin();
    }
  });
  co_await ui->WaitForReady();

  // 9. The splash goes; level cameras draw the picture from here on.
  if (engine::Camera* cam = engine::Camera::main()) cam->clearFlags = engine::CameraClearFlags::DEPTH;
  ui->PopView(UILayer::OVERLAY);
  co_await ui->WaitForReady();

  // 10. Loaded.
  isBootLoaded = true;
  engine::Ref<::GameView> shown = gameView;
  if (::GameView* gv = shown.Get()) gv->SetReady();
  OfflineData::SetString("BUILD_NUMBER", gameInfo->buildNumber);
  double loading = NowSeconds() - startLoadingTime;
  {
    std::ostringstream line;
    line << "-------------- Loading time : " << loading << " seconds";
    Logger::Info(line.str(), TAG);
  }
  std::ostringstream value;
  value << loading;
  tracking->SendEvent("loading_end", value.str());
  if (SoundSystem* sound = SoundSystem::Instance()) sound->PlayBGM(SoundIDs::BGM_MUSIC);
  engine::AsyncOperationPtr release = engine::Resources::UnloadUnusedAssets();
  // The predicate holds only the raw pointer; release keeps the operation alive until the wait is
  // over. A null operation counts as finished.
  engine::AsyncOperation* releasing = release.get();
  auto released = [releasing] { return !releasing || releasing->isDone(); };
  co_await engine::WaitUntil(released);

  // 11. Last, the ad network.
  if (MaxMediation* ads = MaxMediation::Instance()) {
    // OnBVUIDCallback() and OnGameConfigResponse() may already have passed the user id and ad
    // frequency to this object before it is initialised here.
    ads->Initialize(gameInfo->AppLovinKey);
    app->SetupAdNetworks();
    ads->ShowBanner();
  }
}

// Hands the id to tracking, push, cross promotion, ad monitoring and mediation. It comes from
// StartSequence() or from a later reconnect, so this may run before or after the ads are
// initialised.
void Boot::OnBVUIDCallback(const std::string& uid) {
  TrackingManager::Instance()->SetBVUID(uid);
  if (FireBaseMgr* push = FireBaseMgr::Instance()) push->SetupInfo(*gameInfo, uid);
  if (CrossPromo* promo = CrossPromo::Instance()) promo->CheckCrossPromoLink(*gameInfo);
  AdQualityMonitor::AddExtraUserID(uid);
  if (MaxMediation* ads = MaxMediation::Instance()) ads->SetUserID(uid);
}

// Keeps the configuration's order and any repeated names, dropping those without a registered
// scene: A, X, B with X unregistered plays A, B. One known name is enough to avoid the fallback; a
// missing list goes straight to it.
std::vector<std::string> Boot::LevelsToPlay(const GameConfig& config) {
  std::vector<std::string> known;
  std::vector<std::string> unknown;
  if (config.levelsData)
    for (const std::string& name : *config.levelsData)
      (engine::SceneManager::IsRegistered(name) ? known : unknown).push_back(name);
  if (!unknown.empty()) LogUnknownLevels(config.cfgId, unknown);
  if (!known.empty()) return known;
  // The game view indexes the list, so an empty one would leave nothing to play: take the list
  // the game ships with. Logged once a run, as the same record may arrive several times.
  if (!loggedEmptyLevelList) {
    loggedEmptyLevelList = true;
    Logger::Error("The configuration " + config.cfgId +
                      (unknown.empty() ? " lists no level" : " lists no level of this build") +
                      "; playing the packaged default list",
                  TAG);
  }
  std::vector<std::string> packaged = RemoteConfig::PackagedLevelList().value_or(std::vector<std::string>{});
  // The packaged list gets the same filter, so the result can still be empty when none of its
  // scenes is registered.
  std::erase_if(packaged, [](const std::string& name) { return !engine::SceneManager::IsRegistered(name); });
  return packaged;
}

// One line per distinct list of unknown names (a cached record arrives again at every start).
void Boot::LogUnknownLevels(const std::string& cfgId, const std::vector<std::string>& unknown) {
  constexpr size_t SHOWN = 20;
  constexpr size_t NAME_CHARS = 64;
  std::string names;
  // With 25 unknown names the line shows 20 and ends in "and 5 more"; a 70-character name is cut
  // to its first 64 plus dots.
  for (size_t i = 0; i < unknown.size() && i < SHOWN; ++i) {
    if (i > 0) names += ", ";
    names += '"' + unknown[i].substr(0, NAME_CHARS) + (unknown[i].size() > NAME_CHARS ? "...\"" : "\"");
  }
  if (unknown.size() > SHOWN) names += " and " + std::to_string(unknown.size() - SHOWN) + " more";
  // Compares the shortened text with the last one logged only, so two lists arriving in turn are
  // logged each time, and a difference hidden by the shortening goes unnoticed.
  if (names == loggedUnknownLevels) return;
  loggedUnknownLevels = names;
  Logger::Error("The configuration " + cfgId + " lists levels that are not in the build, left out: " + names, TAG);
}

void Boot::OnGameConfigResponse(const GameConfig& config) {
  // The debug code unlocks debug mode: it never reaches the log in the clear.
  GameConfig logged = config;
  // Only the copy is masked; SetDebugCode() at the end receives the real code. An empty code stays
  // empty, so the log still shows that none was set.
  if (!logged.debugCode.empty()) logged.debugCode = "***";
  std::string json = ToJson(logged).dump();
  Logger::Info("[GameConfig]: " + json, "[Brivolt]");
  engine::Log::Error(json);

  TrackingManager::Instance()->SetCFGID(config.cfgId);
  OfflineData::SetString("CFGID", config.cfgId);
  GameApplication* app = GameApplication::Instance();
  app->PushNotificationMinLevel = config.pushNotificationMinLevel;
  app->reviewLevel = config.reviewLevel;
  app->hasPoop = config.hasPoop;
  app->showCrossPromote = config.showCrossPromote;
  app->GenerateLevelList(LevelsToPlay(config));
  if (MaxMediation* ads = MaxMediation::Instance()) ads->SetAdsFrequency(config.adsFrequencyDef);
  app->SetDebugCode(config.debugCode);
}

void Boot::OnApplicationPause(bool paused) { Logger::Info("ApplicationPause: " + TrueFalse(paused), "[Brivolt]"); }

void Boot::OnApplicationFocus(bool focused) {
  Logger::Info("ApplicationFocus: " + TrueFalse(focused), "[Brivolt]");
  if (focused && isBootLoaded) OnInternetConnectionResponse(SDK::BrivoltSDK::IsInternetConnected());
}

// The new state is stored before the early return, so the next call can tell a reconnect from a
// connection that held: offline then online initialises BrivoltTenjin again, online twice does
// not. The version check runs on every call that finds a connection, the id request only while the
// id is empty.
void Boot::OnInternetConnectionResponse(bool isConnected) {
  Logger::Info("OnInternetConnectionResponse: " + TrueFalse(isConnected), "[Brivolt]");
  bool previous = isInternetConnected;
  isInternetConnected = isConnected;
  if (!isConnected) return;
  if (!previous) BrivoltTenjin::Instance()->Init();
  Boot* self = this;
  if (DeviceInfo::Instance()->bvUID.empty()) {
    std::function<void(const std::string&)> onUid = [self](const std::string& uid) { self->OnBVUIDCallback(uid); };
    // Started without waiting, unlike in StartSequence(), so the checks below may run before the
    // id has arrived.
    StartCoroutine(DeviceInfo::Instance()->RequestingBVUID(*gameInfo, onUid));
  }
  if (NewVersionChecker* checker = NewVersionChecker::Instance()) checker->StartCheckingNewVersion(*gameInfo);
  if (!ForceTestOfflineData) {
    RemoteConfig::Callback onConfig = [self](const GameConfig& c) { self->OnGameConfigResponse(c); };
    StartCoroutine(RemoteConfig::Instance()->StartCheckingNewConfig(*gameInfo, onConfig));
  }
}

}  // namespace Brivolt
