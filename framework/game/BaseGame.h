#pragma once
// The one mini-game controller of a level scene.
//
// Contract with the game view: it finds the single BaseGame of a newly loaded level, calls
// BeginGame(isRefresh) once, polls HasEnd/HasWon once per frame, and calls EndGame(isRefresh)
// once before the scene is unloaded. The engine drives the three update operations, but only
// while the state is RUNNING. The first SetWin or SetLose decides the result; later calls are
// ignored. (Outside the namespace, name the class BaseGame::BaseGame.)
#include "framework/game/RunState.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace BaseGame {

class BaseGame : public engine::Behaviour {
 public:
  GAMEMODE GameMode = GAMEMODE::NORMAL;
  engine::Ref<engine::GameObject> objConfesti;  // optional: shown on a win
  int CompleteScore = 0;                        // the game view clamps the shown score to it
  engine::Ref<engine::Behaviour> _animWin;      // optional: enabled on a win

  float GetDeltaTime() const { return deltaTime; }
  RunState GetRunState() const { return runState; }
  int GetScore() const { return _score; }

  virtual int GetColorID() { return 0; }
  // Base version: deltaTime = the current frame length.
  virtual void BeginGame(bool isRefresh);
  virtual void EndGame(bool isRefresh);
  virtual void UpdateGame(float dt);
  virtual void FixedUpdateGame(float dt);
  virtual void LateUpdateGame(float dt);
  virtual void Cleanup();

  bool HasEnd() const { return runState == RunState::WIN || runState == RunState::LOSE; }
  bool HasWon() const { return runState == RunState::WIN; }
  bool HasLost() const { return runState == RunState::LOSE; }
  // Only while RUNNING; otherwise nothing happens.
  void SetWin();
  void SetLose();

 protected:
  // IDLE from the first activation; a later BeginGame may come in the same frame.
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  float deltaTime = 0.0f;
  RunState runState = RunState::IDLE;
  int _score = 0;
};

}  // namespace BaseGame
