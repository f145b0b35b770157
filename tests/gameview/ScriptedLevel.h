#pragma once
// A scripted level for the game view's tests: its controller records every BeginGame/EndGame
// and is won or lost by the test. Registered by the tests only.
#include <string>
#include <vector>

#include "framework/game/BaseGame.h"
#include "platform/engine/math/Vector3.h"

namespace gameview_test {

struct LifeCall {
  std::string level;
  std::string call;  // "begin" or "end"
  bool isRefresh;
  int copy;  // which loaded copy of the level (1, 2, ...)
};

class ScriptedGame : public BaseGame::BaseGame {
 public:
  std::string level;
  int copy = 0;
  // A level that sets the world gravity at its creation gives back the one it found at its end.
  bool restoresGravity = false;
  engine::Vector3 savedGravity;

  void BeginGame(bool isRefresh) override;
  void EndGame(bool isRefresh) override;

  static std::vector<LifeCall>& Calls();
  // Forgets the calls and the copy counts (each test starts afresh).
  static void Reset();
  // The controller of the copy started last.
  static ScriptedGame* Running();
};

struct LevelSetup {
  BaseGame::GAMEMODE mode = BaseGame::GAMEMODE::NORMAL;
  int completeScore = 0;
  bool withController = true;
  float creationGravityY = 0;  // below zero: the level sets (0, y, 0) when its scene is built
};

// Registers a scene of that name that holds one ScriptedGame (or none) and a backdrop.
void RegisterScriptedLevel(const std::string& name, LevelSetup setup = {});

}  // namespace gameview_test
