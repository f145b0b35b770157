// Plays a delivery as a player would: for each pass it works out how far the lane must bend to
// clear the obstacles on it (the least bend that clears them all), presses, drags sideways until
// the lane is bent that far, and lets go; then it waits for the catch.
#pragma once

#include <vector>

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace TPDeliveryGame {

class Game;

class TPDeliveryBot : public LooGames::LevelBot {
 public:
  static constexpr int SETTLE_FRAMES = 30;  // a look at the lane before each throw
  // Clearance kept between the roll's flight and an obstacle's side.
  static constexpr float MARGIN = 0.3f;

  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;

  // The middle control points' x that clears every obstacle on the curve from a to b (0 when
  // the straight lane is clear); obstacles are floor points with half sizes.
  static float PlanBend(engine::Vector3 a, engine::Vector3 b, const std::vector<engine::Vector3>& obstacles,
                        engine::Vector3 halfSize, float limit);

 private:
  engine::Ref<Game> game;
  int frame = 0;
  int pass = -1;
  int readyFrames = 0;
  bool down = false;
  float target = 0;
  engine::Vector2 finger;
};

}  // namespace TPDeliveryGame
