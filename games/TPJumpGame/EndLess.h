// The endless jumping toilet paper: a fall never loses. The roll comes back five units behind
// where it fell, with its contacts, its trail and its sampling started afresh, and rolls on.
#pragma once

#include "games/TPJumpGame/Game.h"

namespace TPJumpGame {

class TrailMesh;

class EndLess : public Game {
 public:
  static constexpr float FALL_WAIT = 2.0f;
  static constexpr float SETTLE_WAIT = 0.1f;
  static constexpr float BACK_WAIT = 1.0f;
  static constexpr float STEP_BACK = 5.0f;

  engine::Ref<TrailMesh> _trailMesh;
  engine::Vector3 lastPos;  // where the roll fell (its local position)

  void OnLose() override;
  int Falls() const { return falls; }

 private:
  engine::Coroutine Respawn();
  int falls = 0;
};

}  // namespace TPJumpGame
