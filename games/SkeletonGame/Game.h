// The sample mini-game, the one to copy when adding a level: poops sit on a tiled wall and the
// player flushes each with a tap. Every flush raises the score channel by one; the level is won
// when none is left and lost when the time limit (if any) runs out first.
#pragma once

#include <memory>

#include "framework/events/Channels.h"
#include "framework/game/Game.h"
#include "games/SkeletonGame/GameItem.h"

namespace SkeletonGame {

class Game : public BaseGame::Game<Game, GameItem> {
  using Base = ::BaseGame::Game<Game, GameItem>;

 public:
  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;  // the game view listens here
  float timeLimit = 0;                            // seconds; 0 plays without a limit

  void BeginGame(bool isRefresh) override;
  void UpdateGame(float dt) override;
  // A target reports its flush; the last one wins the level.
  void OnTargetFlushed();
  int TargetsLeft() const { return targetsLeft; }

 private:
  int targetsLeft = 0;
  float elapsed = 0;
};

}  // namespace SkeletonGame
