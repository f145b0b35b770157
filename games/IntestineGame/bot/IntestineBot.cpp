/*
 * Taps the correct choice once: Begin keeps the controller, then Act waits out LOOK_FRAMES,
 * projects the first ClickItem marked correct to the screen and presses there.
 */
#include "games/IntestineGame/bot/IntestineBot.h"

#include "games/IntestineGame/ClickItem.h"
#include "games/IntestineGame/Game.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"

namespace IntestineGame {

void IntestineBot::Begin(BaseGame::BaseGame& base) { game = dynamic_cast<Game*>(&base); }

void IntestineBot::Act(engine::InputQueue& input) {
  ++frame;
  // The release comes before the other checks, so it still follows the press when the game or
  // camera has gone.
  if (pressed) {
    input.InjectPointerUp(finger);
    pressed = false;
    return;
  }
  Game* g = game.Get();
  engine::Camera* cam = engine::Camera::main();
  if (tapped || !g || !cam || frame < LOOK_FRAMES) return;
  for (auto& ref : g->gameItems) {
    auto* choice = dynamic_cast<ClickItem*>(ref.Get());
    if (!choice || !choice->isCorrect) continue;
    const engine::Vector3 s = cam->WorldToScreenPoint(choice->transform->position());
    finger = {s.x, s.y};
    input.InjectPointerDown(finger);
    pressed = true;
    tapped = true;
    return;
  }
}

}  // namespace IntestineGame
