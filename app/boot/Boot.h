#pragma once
// Brings the application from a cold start to the first playable level, then stays alive and
// retries the online services that failed while offline each time focus returns with a network.
//
// The start sequence, in order: splash; progress file; device and player identifier;
// configuration (online, cached or packaged); at least 3 s of splash from the sequence's start;
// the game view; the splash goes; music; last the ad network. Focus changes do nothing until
// the game view is up (isBootLoaded).
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "framework/common/Singleton.h"
#include "services/common/GameInfo.h"
#include "services/config/GameConfig.h"

namespace Brivolt {

class Boot : public Utilities::SingletonPersistent<Boot> {
 public:
  // The build settings; required (start-up stops without them).
  std::optional<GameInfo> gameInfo;
  bool ForceTestOfflineData = false;

  bool IsInternetConnected() const { return isInternetConnected; }
  bool IsBootLoaded() const { return isBootLoaded; }

  // Shown (stderr and log) when the settings record is missing; start-up does not proceed.
  static constexpr const char* MISSING_GAMEINFO = "Please add your GameInfo object to run the game";

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 private:
  engine::Coroutine StartSequence();
  void OnBVUIDCallback(const std::string& uid);
  void OnGameConfigResponse(const GameConfig& config);
  // The record's levels that are in the build, or the packaged default's when it lists none of them.
  std::vector<std::string> LevelsToPlay(const GameConfig& config);
  void LogUnknownLevels(const std::string& cfgId, const std::vector<std::string>& unknown);
  void OnInternetConnectionResponse(bool isConnected);

  bool isBootLoaded = false;
  bool isInternetConnected = false;
  bool failed = false;
  bool loggedEmptyLevelList = false;
  std::string loggedUnknownLevels;
};

}  // namespace Brivolt
