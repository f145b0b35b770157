/*
 * Fixes objects one after another: it presses on an unfixed one, drags towards normal size and
 * releases once the item's component is gone.
 */
#include "games/ReSizeGame/bot/ReSizeBot.h"

#include "games/ReSizeGame/Game.h"
#include "games/ReSizeGame/ResizeItem.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"

namespace ReSizeGame {

void ReSizeBot::Begin(BaseGame::BaseGame& base) { game = dynamic_cast<Game*>(&base); }

void ReSizeBot::Act(engine::InputQueue& input) {
  Game* g = game.Get();
  engine::Camera* cam = g ? g->_mainCamera.Get() : nullptr;
  // A null game leaves cam null as well, so this test covers both before g is read.
  if (!cam || g->GetRunState() != BaseGame::RunState::RUNNING) return;
  ++frame;
  ResizeItem* item = target.Get();
  if (pressed && !item) {  // fixed: its component is gone
    input.InjectPointerUp(finger);
    pressed = false;
    return;
  }
  if (!pressed) {
    if (frame % FRAMES_PER_STEP != 0) return;
    // isCorrect is tested besides the layer because correct objects sit on the pick layer until
    // their Start has run.
    for (auto& ref : g->gameItems)
      if (auto* r = dynamic_cast<ResizeItem*>(ref.Get());
          r && !r->isCorrect && r->gameObject->layer() == Game::PICK_LAYER) {
        target = r;
        engine::Vector3 s = cam->WorldToScreenPoint(r->transform->position());
        finger = {s.x, s.y};
        input.InjectPointerDown(finger);
        pressed = true;
        return;
      }
    return;
  }
  if (frame % FRAMES_PER_STEP != 0) return;
  // The finger position accumulates, since Game measures travel from the last step it counted.
  finger.y += item->transform->localScale().x < 1.0f ? STEP_PIXELS : -STEP_PIXELS;
  input.InjectPointerMove(finger);
}

}  // namespace ReSizeGame
