/*
 * Plays the relay through injected pointer events, so it uses the same controls as a player. For
 * each pass it searches for a bend that clears the obstacles, then presses, drags a little each
 * frame while reading the lane's real bend, and releases once that is close enough.
 */
#include "games/TPDeliveryGame/bot/TPDeliveryBot.h"

#include <algorithm>
#include <cmath>

#include "games/common/SwipeSurface.h"
#include "games/TPDeliveryGame/Game.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/paths/BezierPath.h"
#include "platform/paths/PathCreator.h"
#include "platform/physics/Collider.h"
#include "platform/render/scene/Camera.h"

namespace TPDeliveryGame {

namespace {
constexpr float ROLL_RADIUS = 0.3f;

// Tests 61 points of the curve against each obstacle's box, grown by the roll's radius and MARGIN.
bool Clears(engine::Vector3 a, engine::Vector3 b, float bend, const std::vector<engine::Vector3>& obstacles,
            engine::Vector3 half) {
  const engine::Vector3 m = (a + b) * 0.5f;
  // `bend` is a world x, not an offset. Both inner control points share it, so the curve's middle
  // reaches only three quarters of the way: between ends at x = 0, a bend of 3 gives 2.25.
  const engine::Vector3 c(bend, m.y, m.z);
  for (int k = 0; k <= 60; ++k) {
    const engine::Vector3 p = engine::paths::BezierPath::EvaluateCubic(a, c, c, b, static_cast<float>(k) / 60.0f);
    for (const engine::Vector3& o : obstacles)
      if (std::abs(p.x - o.x) < half.x + ROLL_RADIUS + TPDeliveryBot::MARGIN &&
          std::abs(p.z - o.z) < half.z + ROLL_RADIUS + TPDeliveryBot::MARGIN)
        return false;
  }
  return true;
}
}  // namespace

float TPDeliveryBot::PlanBend(engine::Vector3 a, engine::Vector3 b, const std::vector<engine::Vector3>& obstacles,
                              engine::Vector3 halfSize, float limit) {
  // Tries 0, then 0.1, -0.1, 0.2 and so on, so the gentlest clear bend wins. The small allowance
  // keeps rounding from dropping the last step.
  for (float step = 0; step <= limit + 1e-4f; step += 0.1f)
    for (float bend : {step, -step})
      if (Clears(a, b, bend, obstacles, halfSize)) return bend;
  // No bend clears: throw straight.
  return 0;
}

void TPDeliveryBot::Begin(BaseGame::BaseGame& base) { game = dynamic_cast<Game*>(&base); }

void TPDeliveryBot::Act(engine::InputQueue& input) {
  ++frame;
  Game* g = game.Get();
  engine::Camera* cam = engine::Camera::main();
  if (!g || !cam || g->willWin) return;
  const bool canThrow = g->isReady && !g->isMoving && g->currentBob < static_cast<int>(g->listPaths.size());
  readyFrames = canThrow ? readyFrames + 1 : 0;
  if (readyFrames < SETTLE_FRAMES) return;
  engine::paths::PathCreator* path = g->listPaths[static_cast<size_t>(g->currentBob)].Get();
  if (!path || path->NumPoints() != 4) return;
  if (pass != g->currentBob) {
    // A new pass: plan its bend from the obstacles near its lane.
    pass = g->currentBob;
    std::vector<engine::Vector3> obstacles;
    engine::Vector3 half(0.5f, 0.5f, 0.3f);
    const engine::Vector3 a = path->GetPoint(0), b = path->GetPoint(3);
    for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Obstacle")) {
      const engine::Vector3 p = o->transform->position();
      // Obstacles beyond this lane's stretch of z belong to other passes.
      if (p.z < std::min(a.z, b.z) || p.z > std::max(a.z, b.z)) continue;
      obstacles.push_back(p);
      // One half size serves for all, as BuildLevel gives each obstacle the same box.
      if (auto* box = o->GetComponent<engine::BoxCollider>()) half = box->size() * 0.5f;
    }
    target = PlanBend(a, b, obstacles, half, Game::BEND_LIMIT);
  }
  const float current = path->GetPoint(1).x;
  const float error = target - current;
  if (!down) {
    finger = {cam->pixelWidth() * 0.5f, cam->pixelHeight() * 0.35f};
    input.InjectPointerDown(finger);
    down = true;
    return;
  }
  if (std::abs(error) < 0.05f) {
    input.InjectPointerUp(finger);  // the release throws
    down = false;
    return;
  }
  // The bend moves by (last x - new x) * speed: move the finger the other way from the wanted bend.
  const engine::Vector3 here = LooGames::SwipeSurface::PointOnPlane(finger, {0, 1, 0});
  const engine::Vector3 right = LooGames::SwipeSurface::PointOnPlane({finger.x + 100, finger.y}, {0, 1, 0});
  // Keeps the sign of the screen-to-floor direction, and a minimum size so the division below
  // can't be by zero.
  const float unitsPerPixel = std::max(1e-4f, std::abs(right.x - here.x) / 100.0f) * (right.x >= here.x ? 1.0f : -1.0f);
  // With an error of 1, speed 5 and 0.01 units per pixel, the finger moves -20 pixels. Larger
  // moves are capped at 25 and finished over later frames.
  const float pixels = std::clamp(-error / g->speed / unitsPerPixel, -25.0f, 25.0f);
  finger.x = std::clamp(finger.x + pixels, 5.0f, cam->pixelWidth() - 5.0f);
  input.InjectPointerMove(finger);
}

}  // namespace TPDeliveryGame
