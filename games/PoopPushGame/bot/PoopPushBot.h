// Plays the poop snowball as a player would: presses and holds the middle of the screen while
// the ball grows, lets go once it is big enough to shoot (or before the walker would reach the
// next standing wall), and watches the shot ball land before the next press.
#pragma once

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace PoopPushGame {

class Game;

class PoopPushBot : public LooGames::LevelBot {
 public:
  static constexpr float RELEASE_SCALE = 1.6f;  // comfortably past the shooting size
  static constexpr float SAFE_DISTANCE = 0.5f;  // the walker's front never comes closer to a wall
  static constexpr int WATCH_FRAMES = 45;       // a look at the lane before the first press
  static constexpr int WAIT_FRAMES = 300;       // the longest wait for a shot ball to land

  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;

 private:
  // The z of the nearest standing wall's face ahead of the walker; a large number when none.
  float NextWallFace(Game& g) const;
  bool BallInFlight(Game& g) const;

  engine::Ref<Game> game;
  enum class Phase { LOOK, HOLD, WATCH } phase = Phase::LOOK;
  int frame = 0;
  int watched = 0;
  engine::Vector2 finger;
};

}  // namespace PoopPushGame
