// Plays a catch level: holds a finger on the drag surface and slides it so the toilet waits
// under where a good item will land, and keeps well away from a harmful one. It reads only what
// a player sees (where things are and how they move) and acts only through pointer input.
#pragma once

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"

namespace PoopFallGame {

class Game;

class PoopFallBot : public LooGames::LevelBot {
 public:
  static constexpr float MAX_PIXELS_PER_FRAME = 28.0f;
  static constexpr float EDGE_MARGIN = 60.0f;

  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;

 private:
  // Where the toilet's centre should be now (stack offset).
  float WantedOffset() const;

  Game* game = nullptr;
  engine::Vector2 finger;
  float pixelsPerUnit = 100.0f;
  bool down = false;
  int liftFrames = 0;
};

}  // namespace PoopFallGame
