/*
 * Plays a level by planning a channel and drawing it with injected pointer events. Act runs as a
 * small state machine: wait for the water to settle, let Plan find a path from the water to below
 * the sand, turn it into closely spaced points, then press, move one point per call and release.
 * If the level is still running after that, it waits and tries again with a shifted channel.
 */
#include "games/WaterFlower/bot/WaterFlowerBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "games/WaterFlower/Game.h"
#include "games/WaterFlower/SandItem.h"
#include "games/WaterFlower/WaterItem.h"
#include "games/WaterFlower/WinPos.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/scene/Camera.h"

namespace WaterFlower {

using engine::Vector2;
using engine::Vector3;

namespace {

// The radius already includes the clearance, so a path's centre line can be tested against it
// directly.
struct Hazard {
  Vector2 centre;
  float radius;
};

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float len2 = Vector2::Dot(ab, ab);
  // Clamping keeps the nearest point on the segment; a segment of zero length is treated as its
  // point a.
  const float t = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return Vector2::Distance(p, a + ab * t);
}

bool Clear(Vector2 a, Vector2 b, const std::vector<Hazard>& hazards) {
  for (const Hazard& h : hazards)
    if (SegmentDistance(h.centre, a, b) < h.radius) return false;
  return true;
}

// Water keeps moving only down a slope of about 30 degrees or more.
bool Downhill(Vector2 a, Vector2 b) { return b.y < a.y - 0.55f * std::abs(b.x - a.x) - 0.05f; }

}  // namespace

void WaterFlowerBot::Begin(BaseGame::BaseGame& base) { game = dynamic_cast<Game*>(&base); }

Vector2 WaterFlowerBot::Screen(Vector2 world) const {
  // The level's own camera: the start-up scene keeps another one tagged as the main camera.
  Game* g = game.Get();
  engine::Camera* cam = g ? g->_cam.Get() : nullptr;
  if (!cam) return {};
  const Vector3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
  return {s.x, s.y};
}

bool WaterFlowerBot::Plan() {
  Game* g = game.Get();
  if (!g || !g->winPos) return false;
  const float R = g->R;

  // Where the water sits: the middle of its lowest layer.
  std::vector<Vector2> water, fire;
  for (auto& ref : g->gameItems) {
    auto* drop = dynamic_cast<WaterItem*>(ref.Get());
    // Hidden drops are skipped, so there is no plan before the water is shown.
    if (!drop || drop->IsDeleted() || !drop->gameObject->activeInHierarchy()) continue;
    const Vector3 p = drop->transform->position();
    (drop->isWater ? water : fire).emplace_back(p.x, p.y);
  }
  if (water.empty()) return false;
  float low = water[0].y;
  for (Vector2 p : water) low = std::min(low, p.y);
  float sx = 0;
  int n = 0;
  for (Vector2 p : water)
    if (p.y < low + 0.25f) sx += p.x, ++n;
  // n is at least 1, because the lowest drop is within its own layer.
  const Vector2 start(sx / n, low - 0.05f);

  // The sand's extent, and the goal below it.
  Vector2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
  for (auto& s : g->Sands)
    if (SandItem* sand = s.Get()) {
      const Vector3 c = sand->transform->position();
      lo = Vector2::Min(lo, Vector2(c.x - sand->Size.x, c.y - sand->Size.y));
      hi = Vector2::Max(hi, Vector2(c.x + sand->Size.x, c.y + sand->Size.y));
    }
  const Vector3 goal = g->winPos->transform->position();
  // Slightly below the sand, so the channel breaks through its lower edge above the goal.
  const Vector2 end(goal.x, lo.y - 0.3f);

  // What the channel keeps away from.
  std::vector<Hazard> hazards;
  // Half the channel's width plus a margin: 0.38 for a dig radius of 0.2.
  const float clearance = R + 0.18f;
  for (engine::GameObject* f : engine::GameObject::FindGameObjectsWithTag(WaterItem::FIRE_TAG)) {
    auto* c = f->GetComponent<engine::CircleCollider2D>();
    const Vector3 p = f->transform->position();
    hazards.push_back({{p.x, p.y}, (c ? c->radius() : 0.3f) + clearance});
  }
  for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag(WaterItem::OBSTACLE_TAG)) {
    auto* b = o->GetComponent<engine::BoxCollider2D>();
    const Vector3 p = o->transform->position();
    if (!b || p.y < lo.y) continue;  // the puddles on the floor are out of the channel's way
    // Half the diagonal makes a circle round the whole box: 0.8 by 0.6 gives 0.5 before the
    // clearance.
    hazards.push_back({{p.x, p.y}, 0.5f * b->size().magnitude() + clearance});
  }
  for (Vector2 p : fire) hazards.push_back({p, 0.3f + clearance});

  // Shortest downhill way through a grid of points in the sand (few turns preferred).
  std::vector<Vector2> nodes{start, end};
  const float step = 0.25f;
  // The margin of R + 0.1 keeps the channel from opening the sides of the sand: with an edge at
  // -2.6 and R = 0.2 the first column is at -2.3.
  for (float y = hi.y - step; y > lo.y + 0.1f; y -= step)
    for (float x = lo.x + R + 0.1f; x < hi.x - R - 0.1f; x += step) nodes.emplace_back(x, y);
  const size_t count = nodes.size();
  std::vector<float> cost(count, std::numeric_limits<float>::infinity());
  std::vector<int> from(count, -1);
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  cost[0] = 0;
  open.push({0.0f, 0});
  while (!open.empty()) {
    auto [c, i] = open.top();
    open.pop();
    // An outdated entry: a cheaper way to this node was found after it was queued.
    if (c > cost[i]) continue;
    if (i == 1) break;
    for (size_t j = 1; j < count; ++j) {
      const Vector2 a = nodes[i], b = nodes[j];
      const float d = Vector2::Distance(a, b);
      // Links are at most 2.2 long and must fall steeply enough: 1 unit sideways needs a drop of
      // more than 0.6.
      if (d > 2.2f || !Downhill(a, b) || !Clear(a, b, hazards)) continue;
      // The fixed 0.3 for each link makes a path with fewer, longer links win over one of equal
      // length with many.
      const float next = c + d + 0.3f;
      if (next < cost[j]) {
        cost[j] = next;
        from[j] = i;
        open.push({next, static_cast<int>(j)});
      }
    }
  }
  path.clear();
  if (from[1] < 0) {
    path = {start, end};  // nothing better found: straight down
  } else {
    // Follows the predecessors from the end back to the start, whose own entry is -1 and stops the
    // loop.
    for (int i = 1; i >= 0; i = from[i]) path.push_back(nodes[i]);
    std::reverse(path.begin(), path.end());
  }
  return true;
}

void WaterFlowerBot::Act(engine::InputQueue& input) {
  ++frame;
  Game* g = game.Get();
  if (!g || g->GetRunState() != BaseGame::RunState::RUNNING) return;
  if (!g->IsSetUp()) {
    // Restarts the count, so the settling time is measured from the end of the set-up.
    waitFrames = 0;
    return;
  }
  // A negative index means that no stroke is under way.
  if (strokeIndex < 0) {
    if (++waitFrames < (attempts == 0 ? SETTLE_FRAMES : RETRY_FRAMES)) return;
    // waitFrames is left as it is, so a failed plan is tried again on the next call.
    if (g->isWillWin || !Plan()) return;
    // Each later try shifts the channel a little, alternating sides.
    const float shift = attempts == 0 ? 0.0f : (attempts % 2 ? 1.0f : -1.0f) * 0.12f * ((attempts + 1) / 2);
    stroke.clear();
    for (size_t k = 0; k + 1 < path.size(); ++k) {
      Vector2 a = path[k], b = path[k + 1];
      // Only inner points move, so the stroke still starts at the water and ends over the goal.
      // The shifts for successive tries are 0, 0.12, -0.12, 0.24, -0.24.
      if (k > 0) a.x += shift;
      if (k + 2 < path.size()) b.x += shift;
      const int steps = std::max(1, static_cast<int>(std::ceil(Vector2::Distance(a, b) / STROKE_STEP)));
      // Leaves out the segment's end, which the next segment adds as its start; the last point is
      // added after the loop.
      for (int s = 0; s < steps; ++s) stroke.push_back(Vector2::Lerp(a, b, float(s) / steps));
    }
    stroke.push_back(path.back());
    ++attempts;
    strokeIndex = 0;
    waitFrames = 0;
  }
  if (!pressed) {
    // The press takes a call of its own, and moves start from index 1 on the next.
    input.InjectPointerDown(Screen(stroke[0]));
    pressed = true;
    strokeIndex = 1;
    return;
  }
  if (strokeIndex < static_cast<int>(stroke.size())) {
    input.InjectPointerMove(Screen(stroke[strokeIndex++]));
    return;
  }
  input.InjectPointerUp(Screen(stroke.back()));
  pressed = false;
  // Back to waiting; the next try uses RETRY_FRAMES because attempts is no longer zero.
  strokeIndex = -1;
}

}  // namespace WaterFlower
