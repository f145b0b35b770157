// Sorts the queue as a player would: when the front visitor shows its kind, swipes towards the
// toilet of that kind (a press, two drags and a release a few frames apart).
#pragma once

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace OrganizeGame {

class Game;

class OrganizeBot : public LooGames::LevelBot {
 public:
  static constexpr float SWIPE_PIXELS = 240;

  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;

 private:
  engine::Ref<Game> game;
  int step = 0;  // 0 idle, 1..3 swiping
  engine::Vector2 start, end;
};

}  // namespace OrganizeGame
