#include "games/PoopFallGame/bot/PoopFallBot.h"

#include <cmath>

#include "games/PoopFallGame/Game.h"
#include "games/PoopFallGame/Stack.h"
#include "games/PoopFallGame/StackItem.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"

namespace PoopFallGame {

using engine::Vector2;
using engine::Vector3;

namespace {
Vector2 Home() { return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.3f}; }
}  // namespace

void PoopFallBot::Begin(BaseGame::BaseGame& base) {
  game = dynamic_cast<Game*>(&base);
  finger = Home();
  if (engine::Camera* cam = engine::Camera::main()) {
    // Pixels per unit on the plane of the drag surface (the wall behind the items).
    engine::Ray ray = cam->ScreenPointToRay(finger);
    float depth = 1.1f - ray.origin.z;
    Vector3 a = cam->WorldToScreenPoint(ray.GetPoint(depth / ray.direction.z));
    Vector3 b = cam->WorldToScreenPoint(ray.GetPoint(depth / ray.direction.z) + Vector3(1, 0, 0));
    pixelsPerUnit = std::fabs(b.x - a.x) > 1 ? std::fabs(b.x - a.x) : 100.0f;
  }
}

float PoopFallBot::WantedOffset() const {
  Stack* stack = game ? game->stack.Get() : nullptr;
  StackItem* item = game ? game->FallingItem() : nullptr;
  StackItem* toilet = game ? game->plate.Get() : nullptr;
  if (!stack || !item || !toilet) return 0.0f;
  const float range = stack->offsetRange;
  const float toiletTop = toilet->max.y;
  const float centre = (item->min.x + item->max.x) * 0.5f;
  if (!item->isHarmful) {
    // Where the sway will have carried it when it reaches the seat.
    float t = item->fallSpeed > 0 ? engine::Mathf::Max(0.0f, (item->min.y - toiletTop) / item->fallSpeed) : 0.0f;
    float x = centre + item->Slide(item->slideTime + item->slidePingPongSpeed * t) - item->lastSlideX;
    return engine::Mathf::Clamp(x, -range, range);
  }
  // Harmful: keep a clear gap on whichever side has more room, near the middle when it is high.
  const float gap = (item->size.x + toilet->size.x) * 0.5f + 0.6f + item->slidePingPongRange * 2.0f;
  float right = centre + gap, left = centre - gap;
  bool rightFits = right <= range, leftFits = left >= -range;
  float current = stack->offsetX;
  if (rightFits && leftFits) return std::fabs(right - current) < std::fabs(left - current) ? right : left;
  if (rightFits) return right;
  if (leftFits) return left;
  return centre > 0 ? -range : range;
}

void PoopFallBot::Act(engine::InputQueue& input) {
  if (!game) return;
  if (liftFrames > 0) {
    if (--liftFrames == 0) {
      finger = Home();
      input.InjectPointerDown(finger);
      down = true;
    }
    return;
  }
  if (!down) {
    input.InjectPointerDown(finger);
    down = true;
    return;
  }
  Stack* stack = game->stack.Get();
  if (!stack) return;
  float want = WantedOffset();
  float px = (want - stack->offsetX) * pixelsPerUnit;
  // The drag starts counting after a few pixels, so tiny corrections wait to add up.
  if (std::fabs(px) < 2.0f) return;
  px = engine::Mathf::Clamp(px, -MAX_PIXELS_PER_FRAME, MAX_PIXELS_PER_FRAME);
  Vector2 next{finger.x + px, finger.y};
  if (next.x < EDGE_MARGIN || next.x > engine::Screen::width() - EDGE_MARGIN) {
    // Out of room for the finger: lift and press again in the middle.
    input.InjectPointerUp(finger);
    down = false;
    liftFrames = 2;
    return;
  }
  finger = next;
  input.InjectPointerMove(finger);
}

}  // namespace PoopFallGame
