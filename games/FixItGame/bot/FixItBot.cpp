/*
 * Runs a three-step machine, at most one step a frame: step 0 looks for the correct button and
 * presses it, 1 releases at the same point, 2 does nothing more.
 */
#include "games/FixItGame/bot/FixItBot.h"

#include "games/FixItGame/Game.h"
#include "games/FixItGame/Items.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"

namespace FixItGame {

void FixItBot::Begin(BaseGame::BaseGame& base) { game = dynamic_cast<Game*>(&base); }

void FixItBot::Act(engine::InputQueue& input) {
  Game* g = game.Get();
  engine::Camera* cam = engine::Camera::main();
  if (!g || !cam) return;
  // Counts only frames that have both a game and a camera, so the search starts on the 180th of
  // those.
  if (++frame < WAIT_FRAMES) return;
  if (step == 1) {
    input.InjectPointerUp(finger);
    step = 2;
    return;
  }
  if (step != 0 || g->GetisClicked()) return;
  for (auto& ref : g->gameItems) {
    auto* b = dynamic_cast<ButtonClickItem*>(ref.Get());
    if (!b || !b->isCorrect) continue;
    const engine::Vector3 s = cam->WorldToScreenPoint(b->transform->position());
    finger = {s.x, s.y};
    input.InjectPointerDown(finger);
    step = 1;
    return;
  }
}

}  // namespace FixItGame
