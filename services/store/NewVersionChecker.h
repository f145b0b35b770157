#pragma once
// Asks the publisher service ("rc/build") whether the store has a newer build, so the game view
// can offer the update prompt. Lives in the scene (scene singleton). A comparison made once in a
// run is not repeated; a failed or unreadable answer lets the next start-up or connectivity
// confirmation ask again.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "framework/common/Singleton.h"
#include "services/common/GameInfo.h"

namespace Brivolt {

// Body of the version check.
struct VersionData {
  std::string bundleId;
  std::string platform = "android";
};

nlohmann::ordered_json ToJson(const VersionData& data);

class NewVersionChecker : public Utilities::SingletonMonoBehavior<NewVersionChecker> {
 public:
  static constexpr const char* UPDATER_API = "rc/build";
  static constexpr const char* TAG = "[NewVersionChecker]";

  bool isNewVersionChecked = false;
  bool hasNewBuildVersion = false;

  // Starts a check unless one runs or the comparison was already made in this run.
  void StartCheckingNewVersion(const GameInfo& gameInfo);
  bool IsChecking() const { return static_cast<bool>(checking); }
  bool HasNewVersionOnStore() const { return hasNewBuildVersion; }
  // The game view shows the prompt once.
  void ResetChecker() { hasNewBuildVersion = false; }

 private:
  engine::Coroutine CheckingNewVersion(GameInfo gameInfo);

  engine::SequenceHandle checking;
};

}  // namespace Brivolt
