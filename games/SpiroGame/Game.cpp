/*
 * Turns both arms on each physics step and collects the pen's world positions into the drawn line.
 * BeginGame fixes the ratio between the arms' rates; until then it is 1 and they turn equally
 * fast.
 */
#include "games/SpiroGame/Game.h"

#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/LineRenderer.h"

namespace SpiroGame {

using engine::Vector3;

void Game::BeginGame(bool isRefresh) {
  Base::BeginGame(isRefresh);
  if (!rotate_1 || !rotate_2 || !R1) return;
  // The level's content keeps the second arm off the reference point (checked where it is built).
  speedRatio =
      Vector3::Distance(rotate_1->position(), R1->position()) / Vector3::Distance(rotate_2->position(), R1->position());
}

void Game::Step() {
  if (engine::Transform* a = rotate_1.Get()) a->SetLocalEulerAngles(a->localEulerAngles() + Vector3(0, 0, speed1 * dt));
  if (engine::Transform* b = rotate_2.Get())
    b->SetLocalEulerAngles(b->localEulerAngles() + Vector3(0, 0, (speed1 / speedRatio) * dt));
  // From 0.001 one step of 0.02 leaves -0.019, so the step after it records.
  if (currentTime <= 0) {
    currentTime = TIME_ADD_POINT;
    if (engine::Transform* pen = movingPen.Get()) AddPoint(pen->position());
  } else {
    currentTime -= dt;
  }
}

void Game::AddPoint(Vector3 p) {
  if (p == Vector3::zero()) return;
  listPoints.push_back(p);
  engine::LineRenderer* line = _lines.Get();
  if (!line) return;
  // A line needs two points; a lone first one clears what was drawn before.
  if (listPoints.size() > 1) {
    line->SetPositions(listPoints);
  } else {
    line->SetPositionCount(0);
  }
}

}  // namespace SpiroGame
