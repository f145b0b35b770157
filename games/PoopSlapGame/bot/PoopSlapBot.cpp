/*
 * Spreads one swipe over four Act calls: press, half way, full way, release. The step counter
 * remembers the position between calls, and a new swipe starts only from step 0.
 */
#include "games/PoopSlapGame/bot/PoopSlapBot.h"

#include "games/PoopSlapGame/Game.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"

namespace PoopSlapGame {

void PoopSlapBot::Begin(BaseGame::BaseGame& base) { game = dynamic_cast<Game*>(&base); }

void PoopSlapBot::Act(engine::InputQueue& input) {
  Game* g = game.Get();
  engine::Camera* cam = engine::Camera::main();
  if (!g || !cam) return;
  // A started swipe is finished without checking canSlap again, so the pointer is not left
  // pressed.
  if (step == 1 || step == 2) {
    input.InjectPointerMove(start + (end - start) * (step == 1 ? 0.5f : 1.0f));
    ++step;
    return;
  }
  if (step == 3) {
    input.InjectPointerUp(end);
    step = 0;
    return;
  }
  if (!g->canSlap || g->willWin || !g->Current() || g->GetRunState() != BaseGame::RunState::RUNNING) return;
  const engine::Vector3 s = cam->WorldToScreenPoint(engine::Vector3(0, 1.0f, 0));
  // A leftward swipe slaps from the right.
  start = {s.x + (fromRight ? 0.5f : -0.5f) * SWIPE_PIXELS, s.y};
  end = {s.x + (fromRight ? -0.5f : 0.5f) * SWIPE_PIXELS, s.y};
  fromRight = !fromRight;
  input.InjectPointerDown(start);
  step = 1;
}

}  // namespace PoopSlapGame
