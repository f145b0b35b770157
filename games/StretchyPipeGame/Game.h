// The stretchy pipe: the player drags the hose from the start pipe into an opening; water runs
// through the joined pipes. An open fail opening that spouts loses; water at the end opening (the
// toilet's inlet) wins after a short celebration. Each outcome runs once, and the first stands.
#pragma once

#include <memory>
#include <vector>

#include "framework/events/Channels.h"
#include "framework/game/Game.h"
#include "games/StretchyPipeGame/GameItem.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace Brivolt {
class CharacterPrefab;
}

namespace StretchyPipeGame {

class Pipe;
class StartBlock;

class Game : public BaseGame::Game<Game, GameItem> {
  using Base = ::BaseGame::Game<Game, GameItem>;

 public:
  static constexpr float LOSE_SECONDS = 1.5f;
  static constexpr float STEP_SECONDS = 0.5f;

  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;  // the game view listens here
  engine::Ref<engine::Transform> PipesParent;
  engine::Ref<engine::Transform> tfWin;  // the camera's anchor for the win view
  std::vector<engine::Ref<Pipe>> pipes;
  engine::Ref<engine::Animator> _animBob;
  engine::Ref<Brivolt::CharacterPrefab> _bobChar;
  engine::Ref<StartBlock> startBlock;
  bool isFinished = false;
  engine::Ref<engine::Transform> mainCamera;
  engine::Ref<engine::GameObject> objJumpOut;
  engine::Ref<engine::GameObject> objDuck;

  void BeginGame(bool isRefresh) override;
  void CheckStatus();
  void SetFinished();
  void OnWillLose();
  bool IsFinished() const { return isFinished; }

 private:
  engine::Coroutine WinSequence();
  engine::Coroutine LoseSequence();
};

}  // namespace StretchyPipeGame
