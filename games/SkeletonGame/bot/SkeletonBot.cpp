/*
 * Taps the targets one by one: it projects the first unflushed one to the screen, presses there,
 * and lets go at the same point on the next Act. The pending release comes before the interval
 * test, so it never waits for the next tap's turn.
 */
#include "games/SkeletonGame/bot/SkeletonBot.h"

#include "games/SkeletonGame/Game.h"
#include "games/SkeletonGame/Target.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"

namespace SkeletonGame {

void SkeletonBot::Begin(BaseGame::BaseGame& base) { game = dynamic_cast<Game*>(&base); }

void SkeletonBot::Act(engine::InputQueue& input) {
  ++frame;
  Game* g = game.Get();
  engine::Camera* cam = engine::Camera::main();
  if (!g || !cam) return;
  if (pressed) {
    input.InjectPointerUp(finger);
    pressed = false;
    return;
  }
  // Pressing at frame 8 means releasing at 9 and pressing again at 16.
  if (frame % FRAMES_PER_TAP != 0) return;
  for (auto& ref : g->gameItems) {
    auto* t = dynamic_cast<Target*>(ref.Get());
    if (!t || t->IsFlushed()) continue;
    engine::Vector3 s = cam->WorldToScreenPoint(t->gameObject->transform->position());
    finger = {s.x, s.y};
    input.InjectPointerDown(finger);
    pressed = true;
    return;
  }
}

}  // namespace SkeletonGame
