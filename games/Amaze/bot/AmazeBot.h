// Plays a maze level: whenever the car is idle, finds the fewest slides that reach a slide over
// a cell not painted yet (breadth first over where the car can stop) and swipes the first of
// them: press on the car, drag one cell that way, release.
#pragma once

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace Amaze {

class Level;

class AmazeBot : public LooGames::LevelBot {
 public:
  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;
  // The direction (0 +y, 1 +x, 2 -y, 3 -x) of the next slide, or -1 when none paints anything.
  static int NextDirection(const Level& level);

 private:
  engine::Ref<Level> level;
  int step = 0;  // 0 idle, 1 pressed, 2 dragged
  engine::Vector2 to;
};

}  // namespace Amaze
