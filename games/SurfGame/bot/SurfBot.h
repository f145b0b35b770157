// Plays a surf level as a player would: picks a sideways place from what is coming (the nearest
// toilet to collect, moved aside to a gap when a wall comes first) and drags toward it, lifting
// the finger once there so the rig stops drifting.
#pragma once

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace SurfGame {

class Game;

class SurfBot : public LooGames::LevelBot {
 public:
  static constexpr float WALL_HORIZON = 45.0f;  // walls further ahead than this are not planned for yet
  static constexpr float CLEARANCE = 1.5f;      // half the stack's width and a margin
  static constexpr float MAX_STEP = 0.5f;       // sideways units per frame
  static constexpr float EDGE_MARGIN = 60.0f;   // pixels kept from the screen's sides

  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;
  // Where the rig should be now.
  float Target() const;

 private:
  enum class Finger { UP, PRESSED, DRAGGING };
  engine::Ref<Game> game;
  Finger finger = Finger::UP;
  engine::Vector2 at;
};

}  // namespace SurfGame
