// Plays a bathroom run as a player would: waits for the entry walk, then drags a finger so the
// character follows the shortest walkable path to the end zone, and holds still (finger lifted)
// while the next stretch of that path lies in a guard's view cone or close to a guard.
#pragma once

#include <vector>

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace BathroomRunGame {

class Game;

class BathroomRunBot : public LooGames::LevelBot {
 public:
  // How far ahead along the path the bot looks for guards, and how close it lets them come.
  static constexpr float LOOK_AHEAD = 2.5f;
  static constexpr float GUARD_CLEARANCE = 1.6f;

  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;

 private:
  bool PlanPath();
  bool Dangerous(engine::Vector3 point) const;
  engine::Vector3 WantedVelocity();
  void Steer(engine::InputQueue& input, engine::Vector3 velocity);

  engine::Ref<Game> game;
  std::vector<engine::Vector3> path;
  size_t next = 0;
  bool down = false;
  engine::Vector2 finger;
  engine::Vector3 fingerOffset;  // the finger's floor point relative to the character
  int stuckFrames = 0;
  engine::Vector3 lastPosition;
};

}  // namespace BathroomRunGame
