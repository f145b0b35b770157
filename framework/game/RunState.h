#pragma once
// The level contract's small value types.
namespace BaseGame {

enum class RunState : int { IDLE = -2, RUNNING = -1, WIN = 0, LOSE = 1 };

// How the game view shows the score.
enum class GAMEMODE : int { NORMAL = 0, SCORE = 1, PROGRESS = 2 };

enum class UIFeedbackType : int {
  NONE = -1,
  Selection = 0,
  ImpactLight = 1,
  ImpactMedium = 2,
  ImpactHeavy = 3,
  Success = 4,
  Warning = 5,
  Error = 6,
};

}  // namespace BaseGame
