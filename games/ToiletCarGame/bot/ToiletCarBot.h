// Plays a sliding tile level: whenever the car waits for a swipe, finds the fewest slides that
// reach a slide over an unpainted tile (breadth first over where the car can stop), and swipes
// the first of them: press on the car, drag 1.2 units that way, release.
#pragma once

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace ToiletCarGame {

class Game;

class ToiletCarBot : public LooGames::LevelBot {
 public:
  static constexpr float SWIPE_UNITS = 1.2f;

  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;
  // The direction (a Game::GESTURE value) of the next slide to make, or -1 when none helps.
  int NextGesture() const;

 private:
  engine::Ref<Game> game;
  int step = 0;  // 0 idle, 1 pressed, 2 dragged
  engine::Vector2 from, to;
};

}  // namespace ToiletCarGame
