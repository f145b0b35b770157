/*
 * Steers a simulated finger through the level. Each Act call searches the open surfaces for the
 * crumb nearest the finger in screen pixels, then injects one pointer event: a press on the first
 * call, moves after that. The pointer is never released here.
 */
#include "games/CrumbPickGame/bot/CrumbPickBot.h"

#include "games/CrumbPickGame/CrumbSurface.h"
#include "games/CrumbPickGame/Game.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"

namespace CrumbPickGame {

using engine::Vector2;

// With another kind of game the cast gives null, and Act then does nothing.
void CrumbPickBot::Begin(BaseGame::BaseGame& base) { game = dynamic_cast<Game*>(&base); }

void CrumbPickBot::Act(engine::InputQueue& input) {
  Game* g = game.Get();
  engine::Camera* cam = g ? g->_mainCamera.Get() : nullptr;
  if (!cam) return;
  // The nearest crumb on screen of a surface still in play.
  bool found = false;
  Vector2 goal;
  float best = 1e30f;
  for (const auto& ref : g->Surfaces()) {
    CrumbSurface* s = ref.Get();
    if (!s || !s->canDrag || !s->gameObject->activeInHierarchy()) continue;
    for (const auto& c : s->TouchPoints) {
      engine::GameObject* crumb = c.Get();
      if (!crumb || crumb->IsDestroying()) continue;
      engine::Vector3 p = cam->WorldToScreenPoint(crumb->transform->position());
      Vector2 at{p.x, p.y};
      float d = (at - finger).magnitude();
      if (d < best) {
        best = d;
        goal = at;
        found = true;
      }
    }
  }
  // The first press jumps straight to the goal, or uses the starting finger position if no crumb
  // was found.
  if (!pressed) {
    if (found) finger = goal;
    input.InjectPointerDown(finger);
    pressed = true;
    return;
  }
  if (!found) return;  // the next surface is on its way
  Vector2 d = goal - finger;
  float len = d.magnitude();
  // From 50 pixels away the factor is 20 / 50 = 0.4, a step of 20. Within 20 it lands on the goal,
  // which also keeps a zero length out of the division.
  finger = len <= PIXELS_PER_FRAME ? goal : finger + d * (PIXELS_PER_FRAME / len);
  input.InjectPointerMove(finger);
}

}  // namespace CrumbPickGame
