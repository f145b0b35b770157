#include "games/SurfGame/bot/SurfBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/common/FindObjects.h"
#include "games/SurfGame/Game.h"
#include "games/SurfGame/Wall.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"

namespace SurfGame {

namespace {
engine::Vector2 Home() { return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.35f}; }
}  // namespace

void SurfBot::Begin(BaseGame::BaseGame& base) { game = dynamic_cast<Game*>(&base); }

float SurfBot::Target() const {
  Game* g = game.Get();
  engine::Transform* rig = g ? g->tfCharactor.Get() : nullptr;
  if (!rig) return 0.0f;
  const float x = rig->position().x;
  // The nearest toilet still standing ahead.
  float goalZ = std::numeric_limits<float>::max(), want = x;
  for (engine::Collider* c : Brivolt::FindLiveObjectsOfType<engine::Collider>()) {
    if (c->gameObject->tag() != "Goal") continue;
    engine::Bounds b = c->bounds();
    if (b.max().z < 0.5f || b.min().z >= goalZ) continue;
    goalZ = b.min().z;
    want = b.center.x;
  }
  // The nearest wall that can still take a toilet, when it comes before that toilet.
  const Wall* wall = nullptr;
  engine::Bounds wb;
  for (const auto& ref : g->gameItems) {
    auto* w = dynamic_cast<Wall*>(ref.Get());
    auto* c = w ? w->GetComponent<engine::Collider>() : nullptr;
    if (!c || !w->isActive) continue;
    engine::Bounds b = c->bounds();
    if (b.max().z < -1.0f || b.min().z > WALL_HORIZON || b.min().z > goalZ) continue;
    if (!wall || b.min().z < wb.min().z) {
      wall = w;
      wb = b;
    }
  }
  if (wall) {
    const float left = wb.min().x - CLEARANCE, right = wb.max().x + CLEARANCE;
    if (want > left && want < right) {
      const bool leftFits = left >= -g->maxMove, rightFits = right <= g->maxMove;
      if (leftFits && rightFits)
        want = std::fabs(left - x) <= std::fabs(right - x) ? left : right;
      else if (leftFits)
        want = left;
      else if (rightFits)
        want = right;
      // A wall across the whole course costs a toilet whatever the bot does.
    }
  }
  return std::clamp(want, -g->maxMove, g->maxMove);
}

void SurfBot::Act(engine::InputQueue& input) {
  Game* g = game.Get();
  engine::Transform* rig = g ? g->tfCharactor.Get() : nullptr;
  if (!rig || g->willWin) return;
  const float error = Target() - rig->position().x;
  switch (finger) {
    case Finger::UP:
      at = Home();
      input.InjectPointerDown(at);  // the first press starts the run
      finger = Finger::PRESSED;
      return;
    case Finger::PRESSED:
      if (std::fabs(error) < 0.1f) return;
      // Past the drag threshold; this first drag only marks where the finger is.
      at.x += error > 0 ? 12.0f : -12.0f;
      input.InjectPointerMove(at);
      finger = Finger::DRAGGING;
      return;
    case Finger::DRAGGING: {
      if (std::fabs(error) < 0.05f) {
        if (std::fabs(g->dragX) > 0) {
          input.InjectPointerUp(at);  // the release stops the drift
          finger = Finger::UP;
        }
        return;
      }
      const float step = std::clamp(error, -MAX_STEP, MAX_STEP);
      const float next = at.x + step / g->speedDrag;
      if (next < EDGE_MARGIN || next > engine::Screen::width() - EDGE_MARGIN) {
        input.InjectPointerUp(at);  // out of room: lift and press again in the middle
        finger = Finger::UP;
        return;
      }
      at.x = next;
      input.InjectPointerMove(at);
      return;
    }
  }
}

}  // namespace SurfGame
