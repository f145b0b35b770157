/*
 * Turns the pointer events of a screen-wide image into calls on the game: a press resets the drag,
 * a drag passes on the x of the floor point under the pointer, a release throws. Measuring on the
 * floor rather than in pixels gives the game its drag in world units.
 */
#include "games/TPDeliveryGame/DragSurface.h"

#include <cmath>

#include "games/TPDeliveryGame/Game.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/UiBuilder.h"

namespace TPDeliveryGame {

void DragSurface::OnPointerDown(engine::PointerEventData& data) {
  if (data.pointerId > 0) return;  // only the primary pointer plays
  if (Game* g = game.Get()) g->OnResetPosition();
}

void DragSurface::OnPointerUp(engine::PointerEventData& data) {
  if (data.pointerId > 0) return;  // a second finger lifting throws nothing
  if (Game* g = game.Get()) g->OnRelease();
}

void DragSurface::OnDrag(engine::PointerEventData& data) {
  if (data.pointerId > 0) return;
  if (Game* g = game.Get()) g->OnDrag(FloorPoint(data.position).x);
}

engine::Vector3 DragSurface::FloorPoint(engine::Vector2 screen) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return {};
  const engine::Ray ray = cam->ScreenPointToRay(screen);
  // A ray level with the floor never meets it, and dividing by so small a y would throw the point
  // far away.
  if (std::abs(ray.direction.y) < 1e-5f) return ray.origin;
  // Solves origin.y + t * direction.y = 0: from height 11 with a direction y of -0.5, t is 22.
  const float t = -ray.origin.y / ray.direction.y;
  return ray.origin + ray.direction * t;
}

DragSurface* DragSurface::Create(Game* g) {
  engine::Canvas* canvas = engine::UiBuilder::CreateCanvas("DragCanvas", SORTING_ORDER);
  engine::Image* image =
      engine::UiBuilder::CreateImage("DragSurface", canvas->transform, nullptr, engine::Color::clear());
  image->rectTransform()->Stretch();
  // Drawn at zero alpha (skipped), yet it still takes the pointer.
  image->gameObject->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;
  auto* surface = image->gameObject->AddComponent<DragSurface>();
  surface->game = g;
  return surface;
}

}  // namespace TPDeliveryGame
