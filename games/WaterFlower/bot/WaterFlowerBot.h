// Plays a sand-and-water level as a player would: once the water shows, it looks at where the
// water sits, where the goal is and what to keep away from (fire, sponges, fire drops), plans a
// channel that runs downhill all the way, and drags the finger along it. When the water has not
// arrived a while later it digs the channel again, a little to one side.
#pragma once

#include <vector>

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace WaterFlower {

class Game;

class WaterFlowerBot : public LooGames::LevelBot {
 public:
  static constexpr int SETTLE_FRAMES = 20;     // let the water come to rest before looking
  static constexpr float STROKE_STEP = 0.06f;  // world units the finger moves a frame
  static constexpr int RETRY_FRAMES = 420;     // patience before digging again

  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;

  // The planned channel in world points, start under the water, end below the sand over the goal.
  const std::vector<engine::Vector2>& Path() const { return path; }
  bool Plan();

 private:
  engine::Vector2 Screen(engine::Vector2 world) const;

  engine::Ref<Game> game;
  std::vector<engine::Vector2> path;
  std::vector<engine::Vector2> stroke;  // the path, sampled at STROKE_STEP
  int frame = 0, waitFrames = 0, strokeIndex = -1, attempts = 0;
  bool pressed = false;
};

}  // namespace WaterFlower
