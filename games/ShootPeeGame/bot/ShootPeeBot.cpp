/*
 * Plays a level through injected pointer input alone. Begin projects every item to a screen point
 * and derives a clearance from the spared ones; Act then presses once, picks the nearest undecided
 * target, and walks the finger along the points from Route. The marks are taken once, so they rely
 * on undecided items staying where they were.
 */
#include "games/ShootPeeGame/bot/ShootPeeBot.h"

#include <algorithm>
#include <cmath>

#include "games/ShootPeeGame/Game.h"
#include "games/ShootPeeGame/ScoreItem.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/scene/Camera.h"

namespace ShootPeeGame {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float MARGIN_UNITS = 0.3f;  // room for the trailing contact volume cutting corners
constexpr int MAX_DETOURS = 6;

float Radius(engine::GameObject* go) {
  auto* s = go ? go->GetComponent<engine::SphereCollider>() : nullptr;
  return s ? s->radius() : 0.5f;
}

// Sets along to the nearest point's share of the way from a to b, held within 0 and 1. Equal ends
// give 0 rather than a division by zero.
float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b, float& along) {
  Vector2 ab = b - a;
  float len2 = ab.x * ab.x + ab.y * ab.y;
  along = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
  return (a + ab * along - p).magnitude();
}

}  // namespace

// Finds the first obstacle closer than c to the straight line, puts a waypoint beside it and
// solves both halves the same way. At MAX_DETOURS it settles for the straight line, which ends the
// recursion even if no clear way exists.
std::vector<Vector2> ShootPeeBot::Route(Vector2 a, Vector2 b, const std::vector<Vector2>& avoid, float c,
                                        Vector2 screen, int depth) {
  // The first thing in the way, counted from a.
  const Vector2* first = nullptr;
  float firstAlong = 2.0f;
  for (const Vector2& o : avoid) {
    float along = 0;
    if ((b - o).magnitude() < c) continue;  // the goal itself is that close: no way round it
    if (DistanceToSegment(o, a, b, along) < c && along < firstAlong) {
      first = &o;
      firstAlong = along;
    }
  }
  if (!first || depth >= MAX_DETOURS) return {b};
  Vector2 dir = b - a;
  float len = dir.magnitude();
  Vector2 side = len > 0 ? Vector2(-dir.y / len, dir.x / len) : Vector2(1, 0);
  Vector2 closest = a + dir * firstAlong;
  // Picks the side on which the line already passes the obstacle, for the shorter detour. From
  // (100, 300) to (500, 300) with an obstacle at (300, 320) and c = 100, the waypoint is (300,
  // 200); if that were off screen, the other side would be used.
  if ((closest - *first).x * side.x + (closest - *first).y * side.y < 0) side = side * -1.0f;
  Vector2 w = *first + side * (c * 1.2f);
  if (w.x < 0 || w.x > screen.x || w.y < 0 || w.y > screen.y) w = *first - side * (c * 1.2f);
  w = {std::clamp(w.x, 0.0f, screen.x), std::clamp(w.y, 0.0f, screen.y)};
  std::vector<Vector2> out = Route(a, w, avoid, c, screen, depth + 1);
  std::vector<Vector2> rest = Route(w, b, avoid, c, screen, depth + 1);
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

void ShootPeeBot::Begin(BaseGame::BaseGame& base) {
  auto* g = dynamic_cast<Game*>(&base);
  game = g;
  targets.clear();
  spared.clear();
  if (!g || !g->_mainCamera) return;
  engine::Camera* cam = g->_mainCamera.Get();
  screenSize = {g->screenWidth, g->screenHeight};
  finger = {g->screenWidth * 0.5f, g->screenHeight * 0.5f};
  const float contact = Radius(g->movingItem.Get());
  float widest = 0;
  for (auto& ref : g->gameItems) {
    auto* item = dynamic_cast<ScoreItem*>(ref.Get());
    if (!item) continue;
    Vector3 p = item->transform->position();
    Vector3 s = cam->WorldToScreenPoint(p);
    (item->isGoodStuff ? spared : targets).push_back({item, {s.x, s.y}});
    if (item->isGoodStuff) {
      // Pixels per world unit at the item's depth.
      float perUnit = (Vector2(cam->WorldToScreenPoint(p + Vector3(1, 0, 0)).x, 0) - Vector2(s.x, 0)).magnitude();
      // With the default sizes this is 0.495 + 0.35 + 0.3 = 1.145 units, or about 115 pixels at
      // 100 pixels per unit. The largest value serves for all spared objects.
      widest = std::max(widest, (Radius(item->gameObject) + contact + MARGIN_UNITS) * perUnit);
    }
  }
  if (widest > 0) clearance = widest;
}

void ShootPeeBot::Act(engine::InputQueue& input) {
  if (!pressed) {
    input.InjectPointerDown(finger);
    pressed = true;
    return;
  }
  if (!current || current->isScore) {
    current = nullptr;
    path.clear();
    float best = 1e30f;
    Vector2 goal;
    for (const Mark& m : targets)
      if (m.item && !m.item->isScore && (m.screen - finger).magnitude() < best) {
        best = (m.screen - finger).magnitude();
        current = m.item;
        goal = m.screen;
      }
    if (!current) return;
    std::vector<Vector2> avoid;
    for (const Mark& m : spared) avoid.push_back(m.screen);
    path = Route(finger, goal, avoid, clearance, screenSize);
  }
  // No move is injected, but the button stays down, so the water keeps running.
  if (path.empty()) return;  // on the target: hold still until it goes
  Vector2 d = path.front() - finger;
  float len = d.magnitude();
  if (len <= PIXELS_PER_FRAME) {
    finger = path.front();
    path.erase(path.begin());
  } else {
    finger = finger + d * (PIXELS_PER_FRAME / len);
  }
  input.InjectPointerMove(finger);
}

}  // namespace ShootPeeGame
