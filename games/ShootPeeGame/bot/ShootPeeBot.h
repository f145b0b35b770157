// Plays a spray level: presses at the screen centre (where the aiming point starts, so the aim
// then follows the finger one to one), then steers the stream to each target in turn and holds
// it there until the target is sprayed away. Moves go round the spared objects with room for
// the contact volume, which trails the aim.
#pragma once

#include <vector>

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace ShootPeeGame {

class Game;
class ScoreItem;

class ShootPeeBot : public LooGames::LevelBot {
 public:
  static constexpr float PIXELS_PER_FRAME = 20.0f;

  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;

  // Screen points from a to b (b last) that keep `clearance` pixels from every point to avoid.
  static std::vector<engine::Vector2> Route(engine::Vector2 a, engine::Vector2 b,
                                            const std::vector<engine::Vector2>& avoid, float clearance,
                                            engine::Vector2 screen, int depth = 0);

 private:
  struct Mark {
    engine::Ref<ScoreItem> item;
    engine::Vector2 screen;
  };
  engine::Ref<Game> game;
  std::vector<Mark> targets, spared;
  float clearance = 120.0f;
  engine::Vector2 finger, screenSize{720, 1280};
  std::vector<engine::Vector2> path;
  engine::Ref<ScoreItem> current;
  bool pressed = false;
};

}  // namespace ShootPeeGame
