// Plays a sample level as a player would: taps the screen point of each poop left, one tap
// every few frames (a press and, on the next frame, a release).
#pragma once

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace SkeletonGame {

class Game;

class SkeletonBot : public LooGames::LevelBot {
 public:
  static constexpr int FRAMES_PER_TAP = 8;

  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;

 private:
  engine::Ref<Game> game;
  int frame = 0;
  bool pressed = false;
  engine::Vector2 finger;
};

}  // namespace SkeletonGame
