/*
 * Keeps the player's place in the configured levels and the record of those finished. LoadData
 * fills savedLevelHashes from the progress file; GenerateLevelList then stores the names, and
 * UpdateLevelList splits them into played and pending. levelIndexPos is a position in
 * levelIndices, whose entries are in turn indices into levelList. Loading has to come before the
 * list is built, or finished levels would be listed as pending. From then on NextLevel records the
 * level being left, saves and moves ahead.
 */
#include "app/progression/GameApplication.h"

#include <filesystem>
#include <system_error>

#include "app/progression/LevelOrder.h"
#include "app/progression/ProgressFile.h"
#include "framework/common/Logger.h"
#include "platform/store/AtomicWrite.h"
#include "platform/store/Files.h"
#include "platform/store/Paths.h"

namespace Brivolt {
namespace {

constexpr std::string_view CATCH_TAG = "[Exception Catched]";

}  // namespace

void GameApplication::Awake() {
  SingletonPersistent::Awake();
  // An instance that did not become the singleton leaves its state alone.
  if (!IsRegisteredInstance()) return;
  savedLevelHashes.clear();
  levelIndices.clear();
  currentGame.Reset();
  isDebugMode = false;
}

void GameApplication::LoadData() {
  savedLevelHashes.clear();
  saveBlocked = false;
  const auto path = engine::store::DataPath(SAVED_FILE_NAME);
  if (!path) return;
  engine::store::FileRead read = engine::store::ReadFile(*path, MAX_FILE_BYTES);
  if (read.state == engine::store::FileState::MISSING) return;
  if (read.state == engine::store::FileState::READ_ERROR) {
    // Its levels are unknown, so it is never written over: this run's progress is not kept.
    saveBlocked = true;
    Logger::Error("LoadData: cannot read " + path->string() + " (" + read.error +
                      "); progress of this run is not saved and the file is left as it is",
                  CATCH_TAG);
    return;
  }
  if (!read.Ok()) {
    // A FIFO, a device, a directory or far too large: damaged. Kept aside, progress starts anew.
    std::filesystem::path aside = *path;
    // Appends to the full name, extension included, so the damaged file stays in the same
    // directory.
    aside += ".damaged";
    std::error_code ec;
    std::filesystem::rename(*path, aside, ec);
    // If the move failed, the damaged file is still in place, and saving would overwrite it.
    saveBlocked = static_cast<bool>(ec);
    Logger::Error("LoadData: " + path->string() + " is damaged (" + read.error + "); " +
                      (ec ? "it cannot be moved aside, so progress of this run is not saved"
                          : "kept as " + aside.string() + ", progress starts anew"),
                  CATCH_TAG);
    return;
  }
  std::string error;
  if (!ProgressFile::Decode(read.bytes, savedLevelHashes, error)) Logger::Error("LoadData: " + error, CATCH_TAG);
}

void GameApplication::SaveData() {
  if (saveBlocked) return;  // said once, at LoadData
  const auto path = engine::store::DataPath(SAVED_FILE_NAME);
  if (!path || !engine::store::WriteFileAtomic(*path, ProgressFile::Encode(savedLevelHashes)))
    Logger::Error("SaveData: cannot write " + std::string(SAVED_FILE_NAME), CATCH_TAG);
}

void GameApplication::GenerateLevelList(std::vector<std::string> names) {
  if (!fixedPlayOrder.empty()) names = fixedPlayOrder;
  if (names.empty()) Logger::Error("GenerateLevelList: the configuration lists no level");
  // An empty list is stored as well, so WaitForData is released even then.
  levelList = std::move(names);
  UpdateLevelList();
}

void GameApplication::UpdateLevelList() {
  if (!levelList) {
    levelHashList.clear();
    return;
  }
  levelIndices.clear();
  numPlayedLevels = 0;
  const std::vector<std::string>& names = *levelList;
  const int n = static_cast<int>(names.size());
  levelHashList.assign(n, LevelHash{});
  const bool fixed = !fixedPlayOrder.empty();
  for (int i = 0; i < n; ++i) {
    levelHashList[i] = LevelHash::FromName(names[i]);
    // A fixed play order lists its levels as pending even when they were finished before.
    if (savedLevelHashes.count(levelHashList[i]) && !fixed)
      ++numPlayedLevels;
    else
      levelIndices.push_back(i);
  }
  if (!fixed) LevelOrder::SpreadGroups(levelIndices, names);
  // With 10 levels of which 3 are played, 7 are pending and numbering starts at 4.
  startLevelNumber = n - PendingCount() + 1;
}

engine::WaitUntil GameApplication::WaitForData() {
  // The condition may be tested after this object is gone, so it holds a Ref and not a plain
  // pointer.
  engine::Ref<GameApplication> self = this;
  return engine::WaitUntil([self] { return self && self->levelList.has_value(); });
}

bool GameApplication::NextLevel() {
  const int m = PendingCount();
  if (isDebugMode) {
    // A test level lasts from one call to the next: the first call after goto switches it on, the
    // following one clears it.
    if (isAtTestLevel) {
      isAtTestLevel = false;
      testLevelName.clear();
      testLevelNumber = -1;
    } else if (!testLevelName.empty()) {
      isAtTestLevel = true;
    }
  }
  // In debug mode, and for each repeat asked for, the end of the list starts the whole list again.
  if (WrapsAtEnd() && levelIndexPos >= m - 1) {
    // Debug mode wraps without using up a repeat.
    if (!isDebugMode) --playOrderRepeats;
    levelIndexPos = 0;
    savedLevelHashes.clear();
    SaveData();
    UpdateLevelList();
    return true;
  }
  if (levelIndexPos >= m) return false;
  // The first call only steps from -1 to 0, as no level has been played yet.
  if (levelIndexPos < 0) {
    ++levelIndexPos;
  } else {
    // Read before the position moves, since it is the level being left that is recorded. Leaving
    // the last one moves the position to m, and the result is false.
    const int idx = levelIndices[levelIndexPos];
    ++levelIndexPos;
    savedLevelHashes.insert(levelHashList[idx]);
    SaveData();
  }
  RegisterPN();
  return levelIndexPos < m;
}

void GameApplication::RegisterPN() {
  // Levels from earlier runs count too: 5 played before and position 2 make 7. The event is raised
  // once per application object.
  if (hasRegisteredPN || levelIndexPos + numPlayedLevels < PushNotificationMinLevel) return;
  hasRegisteredPN = true;
  if (InitFireBaseEvent) InitFireBaseEvent->Raise();
}

void GameApplication::ResetGame() {
  isAtTestLevel = false;
  testLevelName.clear();
  testLevelNumber = -1;
  if (BaseGame::BaseGame* game = currentGame.Get()) game->SetWin();
  levelIndexPos = -1;
  savedLevelHashes.clear();
  SaveData();
  UpdateLevelList();
}


std::string GameApplication::GetLevelName() const {
  if (HasDebugTestLevel()) return testLevelName;
  if (levelIndexPos < 0) return "";
  if (levelIndexPos < PendingCount()) return (*levelList)[levelIndices[levelIndexPos]];
  // Past the end, the last configured name is kept.
  return ConfiguredCount() > 0 ? levelList->back() : "";
}

int GameApplication::GetLevelIndex() const {
  if (HasDebugTestLevel() || levelIndexPos < 0) return -1;
  // Counted from 1 in configuration order, so it can differ from GetLevelNumber, which follows the
  // order of play.
  if (levelIndexPos < PendingCount()) return levelIndices[levelIndexPos] + 1;
  return ConfiguredCount();
}

int GameApplication::GetLevelNumber() const {
  if (HasDebugTestLevel()) return testLevelNumber;
  if (levelIndexPos < PendingCount()) return startLevelNumber + levelIndexPos;
  return ConfiguredCount();
}

int GameApplication::GetTotalLevel() const { return ConfiguredCount(); }

bool GameApplication::IsAtEndLevel() const { return levelIndexPos >= PendingCount() - 1; }

}  // namespace Brivolt
