/*
 * Taps one fixed screen point when Bob's time comes within 35% of detalMove of the target pose.
 * Press and release take separate Act calls, so pressed carries over between them, and the release
 * comes before any new timing check.
 */
#include "games/PeeDanceGame/bot/PeeDanceBot.h"

#include <cmath>

#include "games/PeeDanceGame/Game.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"

namespace PeeDanceGame {

void PeeDanceBot::Begin(BaseGame::BaseGame& base) { game = dynamic_cast<Game*>(&base); }

void PeeDanceBot::Act(engine::InputQueue& input) {
  Game* g = game.Get();
  engine::Camera* cam = engine::Camera::main();
  if (!g || !cam) return;
  if (pressed) {
    input.InjectPointerUp(finger);
    pressed = false;
    return;
  }
  if (g->isClick || g->willWin) return;
  // Close to the pose, with room for the frame the press takes to land.
  if (std::fabs(g->BobTime() - g->TargetPose()) > g->detalMove * 0.35f) return;
  const engine::Vector3 s = cam->WorldToScreenPoint({0, 4.5f, 3.8f});
  finger = {s.x, s.y};
  input.InjectPointerDown(finger);
  pressed = true;
}

}  // namespace PeeDanceGame
