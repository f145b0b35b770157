/*
 * Steers the glass onto germs by dragging a simulated finger. Act first presses in the middle of
 * the screen, then on later calls measures the screen distance from the glass to the nearest live
 * germ and moves the finger by a share of it. Since the error is measured afresh each time, the
 * bot needs no knowledge of the drag speed or the turn limits.
 */
#include "games/FindGermGame/bot/GermBot.h"

#include <algorithm>

#include "games/FindGermGame/Game.h"
#include "games/FindGermGame/Items.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"

namespace FindGermGame {

using engine::Vector2;
using engine::Vector3;

// The cast gives null for any other controller, and Act then returns without touching the input.
void GermBot::Begin(BaseGame::BaseGame& base) { game = dynamic_cast<Game*>(&base); }

void GermBot::Act(engine::InputQueue& input) {
  Game* g = game.Get();
  engine::Camera* cam = engine::Camera::main();
  engine::Transform* rig = g ? g->tfVirusCamera.Get() : nullptr;
  if (!cam || !rig || g->GetRunState() != BaseGame::RunState::RUNNING) return;
  const Vector2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  if (!pressed) {
    finger = screen * 0.5f;
    input.InjectPointerDown(finger);
    pressed = true;
    return;
  }
  if (rig->childCount() == 0) return;
  const Vector3 glass = cam->WorldToScreenPoint(rig->GetChild(0)->position());
  const GermItem* best = nullptr;
  float bestDistance = 0;
  for (auto& ref : g->gameItems) {
    auto* germ = dynamic_cast<GermItem*>(ref.Get());
    if (!germ || germ->isDeath) continue;
    const Vector3 s = cam->WorldToScreenPoint(germ->transform->position());
    const float d = Vector2(s.x - glass.x, s.y - glass.y).magnitude();
    if (!best || d < bestDistance) best = germ, bestDistance = d;
  }
  if (!best) return;
  const Vector3 target = cam->WorldToScreenPoint(best->transform->position());
  Vector2 error{target.x - glass.x, target.y - glass.y};
  // Close enough: the finger stays down and still, so the germ can spend its lethal time inside
  // the glass.
  if (error.magnitude() < SETTLED) return;
  Vector2 step = error * GAIN;
  // Scales both parts alike, which shortens the step but keeps its direction.
  if (step.magnitude() > MAX_STEP) step = step * (MAX_STEP / step.magnitude());
  const Vector2 next = finger + step;
  // Near an edge the finger lifts, and the next call presses in the middle again. The release
  // clears Game's lastPosition, so the jump between the two points is not taken as a drag.
  if (next.x < EDGE || next.y < EDGE || next.x > screen.x - EDGE || next.y > screen.y - EDGE) {
    input.InjectPointerUp(finger);  // a fresh grip in the middle turns nothing
    pressed = false;
    return;
  }
  finger = next;
  input.InjectPointerMove(finger);
}

}  // namespace FindGermGame
