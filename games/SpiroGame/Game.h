// The spirograph controller: two nested arms turn at rates set by their distances to a
// reference point, and the pen at the end of the second arm draws its path as a growing line.
// It takes no input and has no end of its own: the level is left by the game view's skip.
#pragma once

#include <vector>

#include "framework/game/Game.h"
#include "games/SpiroGame/GameItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace SpiroGame {

class Game : public BaseGame::Game<Game, GameItem> {
 public:
  using Base = ::BaseGame::Game<Game, GameItem>;

  static constexpr float TIME_ADD_POINT = 0.001f;

  // Designer values.
  engine::Ref<engine::LineRenderer> _lines;
  engine::Ref<engine::Transform> movingPen;
  engine::Ref<engine::Transform> rotate_1, rotate_2, R1;
  float speed1 = 1.0f;  // degrees per second of the first arm
  float speed2 = 1.0f;
  float dt = 0.02f;  // what one physics step stands for, whatever the engine's step

  // Run state.
  float speedRatio = 1.0f;
  std::vector<engine::Vector3> listPoints;
  float currentTime = 0.0f;

  void BeginGame(bool isRefresh) override;
  // One physics step: both arms turn and, every other step, the pen's position is recorded.
  void Step();

 protected:
  // Runs in every run state, before the level begins and after it ends too.
  void FixedUpdate() override { Step(); }

 private:
  void AddPoint(engine::Vector3 p);
};

}  // namespace SpiroGame
