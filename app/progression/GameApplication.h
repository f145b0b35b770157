#pragma once
// Which levels exist, which are completed, the order the rest are played in, and which is
// current. Completed levels are kept as MD5 digests of their names in "game.bin" in the data
// directory; the position is not stored, so a restart resumes at the first level not completed.
//
// Callers: start-up calls LoadData before any configuration exists, then GenerateLevelList with
// each configuration's level names, and waits on WaitForData; the game view calls BeginLevel,
// NextLevel and the queries; the debug tools call ResetGame and UpdateLevelList.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/progression/LevelHash.h"
#include "framework/common/Singleton.h"
#include "framework/events/Channels.h"
#include "framework/game/BaseGame.h"
#include "platform/engine/sequence/Coroutine.h"

namespace engine {
class Console;
}

namespace Brivolt {

class GameApplication : public Utilities::SingletonPersistent<GameApplication> {
 public:
  static constexpr uint16_t DATA_VERSION = 1;
  static constexpr std::string_view SAVED_FILE_NAME = "game.bin";
  // 16 bytes a level: room for a million completed levels.
  static constexpr std::uint64_t MAX_FILE_BYTES = std::uint64_t{16} << 20;

  // Raised once per process when enough levels are completed for push registration; the
  // push-registration component listens to it.
  std::shared_ptr<BasicEvent> InitFireBaseEvent;
  // Copied from the configuration.
  int PushNotificationMinLevel = 15;
  int reviewLevel = 10;
  bool showCrossPromote = false;
  bool hasPoop = true;  // poop look when true, booger look when false

  // A play order fixed for the process (the autoplay's --levels A,B,...): it stands in for every
  // configuration's list and is played exactly as given, completed levels included, unreordered.
  static inline std::vector<std::string> fixedPlayOrder;
  // How many more times the end of the play order starts it again from the first level, progress
  // cleared (the autoplay's --repeat soak run); 0 for a player.
  static inline int playOrderRepeats = 0;

  bool hasRegisteredPN = false;
  std::set<LevelHash> savedLevelHashes;
  std::optional<std::vector<std::string>> levelList;  // none until the first configuration
  std::vector<LevelHash> levelHashList;               // parallel to levelList
  std::vector<int> levelIndices;                      // play order of the pending levels
  int startLevelNumber = 1;
  int levelIndexPos = 0;  // -1: before the first entry
  int numPlayedLevels = 0;
  std::string debugCode;
  bool hasSetupAdNetworks = false;
  bool saveBlocked = false;  // "game.bin" exists but could not be read: it is not written over

  // Debug state (the debug console drives it).
  bool isDebugMode = false;
  std::string testLevelName;
  int testLevelNumber = -1;
  bool isAtTestLevel = false;
  engine::Ref<engine::Component> terminal;
  // Opens the ad mediation's debugger ("show_mediation"); start-up binds it.
  static inline std::function<void()> showMediationDebugger;

  // Restores savedLevelHashes from the file; a short or damaged file keeps what was read before
  // the damage (logged with "[Exception Catched]"). Something other than a regular file, or one
  // too large, is moved aside as "game.bin.damaged"; a file that cannot be read is left alone and
  // this run's progress is not saved (logged once).
  void LoadData();
  // Writes savedLevelHashes atomically: a failed or interrupted write keeps the previous file.
  void SaveData();

  void GenerateLevelList(std::vector<std::string> names);
  // Recomputes the play order from levelList and savedLevelHashes; keeps levelIndexPos.
  void UpdateLevelList();
  // co_await app->WaitForData(): done on the first frame at which a level list exists.
  engine::WaitUntil WaitForData();

  void BeginLevel() { levelIndexPos = 0; }
  // Records the current level as completed and advances; false when past the end.
  bool NextLevel();
  // Forgets all progress; a running level is won at once so the game view ends it normally.
  void ResetGame();

  std::string GetLevelName() const;
  int GetLevelNumber() const;
  int GetLevelIndex() const;  // 1-based in the configured list
  int GetTotalLevel() const;
  bool IsAtEndLevel() const;
  // Whether finishing the last level of the order leads on to its first level again.
  bool WrapsAtEnd() const { return isDebugMode || playOrderRepeats > 0; }

  void SetCurrentGame(BaseGame::BaseGame* game) { currentGame = game; }
  BaseGame::BaseGame* GetCurrentGame() const { return currentGame.Get(); }
  void SetDebugCode(std::string_view code) { debugCode = std::string(code); }
  const std::string& GetDebugCode() const { return debugCode; }
  bool IsDebugMode() const { return isDebugMode; }
  bool IsAtTestLevel() const { return !testLevelName.empty(); }
  // Turns debug mode on for the rest of the process: a "Terminal" child with the console and the
  // seven debug commands (DebugCommands.cpp). A second call does nothing.
  void EnableDebugMode();
  engine::Console* GetTerminal() const;
  void ShowTerminal() {}

  // The console's commands. Bad arguments get a console error line and change nothing.
  void GoToLevel(const std::vector<std::string>& args);
  void ForceNextLevel();
  void ForcePrevLevel();
  void ClearSave();
  void WhoAmI();
  void ShowMediation();
  void SetupAdNetworks() { hasSetupAdNetworks = true; }
  bool HasSetupAdNetworks() const { return hasSetupAdNetworks; }

 protected:
  void Awake() override;

 private:
  void RegisterPN();
  bool HasDebugTestLevel() const { return isDebugMode && !testLevelName.empty(); }
  int PendingCount() const { return static_cast<int>(levelIndices.size()); }
  int ConfiguredCount() const { return levelList ? static_cast<int>(levelList->size()) : 0; }

  engine::Ref<BaseGame::BaseGame> currentGame;
};

}  // namespace Brivolt
