// Debug mode and the console's commands of GameApplication.
#include <charconv>

#include "app/progression/GameApplication.h"
#include "framework/common/Logger.h"
#include "platform/console/Console.h"
#include "platform/console/ConsoleWindow.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneManager.h"

namespace Brivolt {

namespace {

constexpr int MAX_LEVEL_NUMBER = 100000;

// Drops the text when there is no console, which lets callers pass GetTerminal() without checking
// it.
void Say(engine::Console* c, engine::ConsoleEntryType type, const std::string& text) {
  if (c) c->Log(type, text);
}

// A whole number in [-1, MAX_LEVEL_NUMBER], or nothing.
std::optional<int> LevelNumber(const std::string& text) {
  int v = 0;
  const char* end = text.data() + text.size();
  // The whole text must be used up: "12" gives 12, while "12a" stops early and is refused. An
  // empty text, a leading space or a plus sign fails in from_chars, and a number too large for int
  // comes back as an error, not as a wrapped value.
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || p != end || v < -1 || v > MAX_LEVEL_NUMBER) return std::nullopt;
  return v;
}

}  // namespace

void GameApplication::EnableDebugMode() {
  // A repeated call would otherwise add a second terminal and forget a chosen test level.
  if (isDebugMode) return;
  isAtTestLevel = false;
  isDebugMode = true;
  testLevelName.clear();
  testLevelNumber = -1;

  // The terminal hangs under this object because its commands hold a plain pointer to this
  // application.
  engine::GameObject* go = engine::GameObject::Create("Terminal", gameObject->transform);
  auto* console = go->AddComponent<engine::Console>();
  go->AddComponent<engine::ConsoleWindow>()->console = console;
  terminal = console;
  // The two numbers are the fewest and the most arguments: goto takes a scene name and an optional
  // level number, the other commands take none.
  console->AddCommand(
      "goto", [this](const auto& a) { GoToLevel(a); }, 1, 2, "Go to level");
  console->AddCommand(
      "next", [this](const auto&) { ForceNextLevel(); }, 0, 0, "Go to next level");
  console->AddCommand(
      "prev", [this](const auto&) { ForcePrevLevel(); }, 0, 0, "Go to previous level");
  console->AddCommand(
      "reset", [this](const auto&) { ResetGame(); }, 0, 0, "Reset game");
  console->AddCommand(
      "clear_save", [this](const auto&) { ClearSave(); }, 0, 0, "Clear save");
  console->AddCommand(
      "whoami", [this](const auto&) { WhoAmI(); }, 0, 0, "Get current level's name");
  console->AddCommand(
      "show_mediation", [this](const auto&) { ShowMediation(); }, 0, 0, "Show mediation");
  Logger::Important("debug mode on", "GAMELOG");
}

// Null before debug mode is on.
engine::Console* GameApplication::GetTerminal() const { return dynamic_cast<engine::Console*>(terminal.Get()); }

void GameApplication::GoToLevel(const std::vector<std::string>& args) {
  engine::Console* c = GetTerminal();
  if (args.empty()) return;
  const std::string& name = args[0];
  // Name and number are both checked before anything is stored, so a mistyped goto leaves the
  // current state untouched.
  if (!engine::SceneManager::IsRegistered(name)) {
    Say(c, engine::ConsoleEntryType::ERROR, "goto: no level scene named '" + name + "' in this build");
    return;
  }
  int number = -1;
  if (args.size() > 1) {
    std::optional<int> n = LevelNumber(args[1]);
    if (!n) {
      Say(c, engine::ConsoleEntryType::ERROR,
          "goto: the level number must be a whole number from -1 to " + std::to_string(MAX_LEVEL_NUMBER) + ", not '" +
              args[1] + "'");
      return;
    }
    number = *n;
  }
  testLevelName = name;
  // Cleared so that the coming NextLevel call sees a name that is waiting and turns the test level
  // on, even when goto is used from within a test level.
  isAtTestLevel = false;
  testLevelNumber = number;
  Say(c, engine::ConsoleEntryType::SHELL_MESSAGE, "going to " + name);
  if (BaseGame::BaseGame* game = currentGame.Get()) game->SetWin();
}

void GameApplication::ForceNextLevel() {
  // With 5 pending levels, positions up to 3 may advance and position 4 gets the warning.
  if (levelIndexPos < PendingCount() - 1) {
    if (BaseGame::BaseGame* game = currentGame.Get()) game->SetWin();
  } else {
    Say(GetTerminal(), engine::ConsoleEntryType::WARNING, "next: this is the last pending level");
  }
}

void GameApplication::ForcePrevLevel() {
  if (levelIndexPos > 0) {
    // From position 3 this gives 1, and NextLevel then arrives at 2. From position 1 it gives -1,
    // which NextLevel turns into 0 without marking a level as played.
    levelIndexPos -= 2;  // the end-of-level flow adds one again
    if (BaseGame::BaseGame* game = currentGame.Get()) game->SetWin();
  } else {
    Say(GetTerminal(), engine::ConsoleEntryType::WARNING, "prev: this is the first pending level");
  }
}

void GameApplication::ClearSave() {
  // Turns the position among the pending levels into an index in the configured list: with
  // levelIndices {2, 4, 5}, position 1 becomes 4. It must come before UpdateLevelList, which
  // rebuilds levelIndices.
  if (levelIndexPos >= 0 && levelIndexPos < PendingCount()) levelIndexPos = levelIndices[levelIndexPos];
  savedLevelHashes.clear();
  SaveData();
  UpdateLevelList();
}

void GameApplication::WhoAmI() { Say(GetTerminal(), engine::ConsoleEntryType::MESSAGE, GetLevelName()); }

void GameApplication::ShowMediation() {
  if (showMediationDebugger)
    showMediationDebugger();
  else
    Say(GetTerminal(), engine::ConsoleEntryType::WARNING, "show_mediation: no mediation in this run");
}

}  // namespace Brivolt
