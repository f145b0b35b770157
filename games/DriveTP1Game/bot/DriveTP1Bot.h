// Plays a rolling-paper level as a player would: presses to start and keeps the finger down,
// sliding it sideways so the roll goes round what lies ahead (where things will be once set
// off), and over a ramp when a wall ahead spans the whole track.
#pragma once

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace DriveTP1Game {

class Game;

class DriveTP1Bot : public LooGames::LevelBot {
 public:
  static constexpr float LOOK_AHEAD = 9.0f;     // units along the run
  static constexpr float CLEARANCE = 0.75f;     // half the roll's width and a margin
  static constexpr float FINGER_SPEED = 22.0f;  // pixels a frame at most

  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;
  // Where the roll should be across the track (its lane's local z) to pass what lies ahead.
  float TargetX() const;

 private:
  engine::Ref<Game> game;
  int frame = 0;
  bool down = false;
  engine::Vector2 finger;
};

}  // namespace DriveTP1Game
