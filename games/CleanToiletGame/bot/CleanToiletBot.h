// Plays a toilet-cleaning level: presses at the screen centre (where the aiming point starts,
// so the aim then follows the finger one to one) and sweeps the finger over the screen points
// of the item's 10x10 cells, one after another, a limited number of pixels per frame.
#pragma once

#include <vector>

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"

namespace CleanToiletGame {

class CleanToiletBot : public LooGames::LevelBot {
 public:
  static constexpr float PIXELS_PER_FRAME = 36.0f;

  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;

  const std::vector<engine::Vector2>& targets() const { return targets_; }

 private:
  std::vector<engine::Vector2> targets_;
  engine::Vector2 finger;
  size_t next = 0;
  int frame = 0;
  bool pressed = false;
};

}  // namespace CleanToiletGame
