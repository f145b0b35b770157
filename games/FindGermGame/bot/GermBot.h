// Plays a germ finder level as a player would: holds a finger on the surface and steers it so
// the glass sits over the nearest living germ until it dies, re-gripping when it reaches the
// screen's edge.
#pragma once

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace FindGermGame {

class Game;
class GermItem;

class GermBot : public LooGames::LevelBot {
 public:
  static constexpr float GAIN = 0.3f;       // share of the glass's screen error made up per frame
  static constexpr float MAX_STEP = 24.0f;  // pixels per frame
  static constexpr float SETTLED = 6.0f;    // pixels: close enough, hold still
  static constexpr float EDGE = 40.0f;      // pixels from the screen's edge that force a re-grip

  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;

 private:
  engine::Ref<Game> game;
  bool pressed = false;
  engine::Vector2 finger;
};

}  // namespace FindGermGame
