/*
 * Builds an invisible image over the whole screen and turns the primary pointer's press, drag and
 * release into world points for three callbacks. A handler whose callback is unset drops the
 * event; otherwise ToWorld maps the position, preferring the level's own mapping. The static
 * mappings look up the main camera on each call, so the same screen point can give another world
 * point once the camera moves.
 */
#include "games/common/SwipeSurface.h"

#include <cmath>

#include "framework/behaviours/PointerWorld.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/UiBuilder.h"

namespace LooGames {

void SwipeSurface::OnPointerDown(engine::PointerEventData& data) {
  if (data.pointerId > 0 || !onDown) return;  // only the primary pointer plays
  onDown(ToWorld(data.position));
}

void SwipeSurface::OnDrag(engine::PointerEventData& data) {
  if (data.pointerId > 0 || !onDrag) return;
  onDrag(ToWorld(data.position));
}

void SwipeSurface::OnPointerUp(engine::PointerEventData& data) {
  if (data.pointerId > 0 || !onUp) return;
  onUp(ToWorld(data.position));
}

engine::Vector3 SwipeSurface::WorldPoint(engine::Vector2 screen) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return {};
  return Brivolt::ScreenToWorld(cam, screen, cam->transform->position().magnitude());
}

engine::Vector3 SwipeSurface::PointOnPlane(engine::Vector2 screen, engine::Vector3 normal) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return {};
  const engine::Ray ray = cam->ScreenPointToRay(screen);
  const float along = engine::Vector3::Dot(ray.direction, normal);
  if (std::abs(along) < 1e-5f) return ray.origin;
  // Solves Dot(origin + t * direction, normal) = 0 for t; the check above avoids dividing by
  // almost zero. From (0, 0, -10) along (0, 0, 1) with normal (0, 0, 1), t is 10 and the point is
  // the world origin.
  return ray.origin + ray.direction * (-engine::Vector3::Dot(ray.origin, normal) / along);
}

SwipeSurface* SwipeSurface::Create() {
  engine::Canvas* canvas = engine::UiBuilder::CreateCanvas("SwipeCanvas", SORTING_ORDER);
  engine::Image* image =
      engine::UiBuilder::CreateImage("SwipeSurface", canvas->transform, nullptr, engine::Color::clear());
  image->rectTransform()->Stretch();
  // Drawn at zero alpha (skipped), yet it still takes the pointer.
  image->gameObject->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;
  return image->gameObject->AddComponent<SwipeSurface>();
}

}  // namespace LooGames
