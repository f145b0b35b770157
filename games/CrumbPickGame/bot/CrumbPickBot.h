// Plays a crumb-picking level: holds the pointer down and sweeps it to the nearest crumb of the
// surfaces in play, a limited number of pixels per frame, so each crumb it reaches goes.
#pragma once

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace CrumbPickGame {

class Game;

class CrumbPickBot : public LooGames::LevelBot {
 public:
  static constexpr float PIXELS_PER_FRAME = 20.0f;

  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;

 private:
  engine::Ref<Game> game;
  engine::Vector2 finger{360, 640};
  bool pressed = false;
};

}  // namespace CrumbPickGame
