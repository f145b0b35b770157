/*
 * Decides whether a finger at a button's centre would reach it, and injects the tap if so. The hit
 * test runs at tap time, so a covered button gets no events and the caller can try again on a
 * later frame.
 */
#include "app/autoplay/ScreenTap.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/EventSystem.h"
#include "platform/render/ui/RectTransform.h"

namespace Autoplay {

bool CanTap(const engine::Button& button, engine::Vector2& centre) {
  if (!button.gameObject->activeInHierarchy() || !button.enabled() || !button.IsInteractable()) return false;
  auto* rect = button.gameObject->GetComponent<engine::RectTransform>();
  engine::EventSystem* events = engine::EventSystem::current();
  if (!rect || !events) return false;
  engine::Vector3 corners[4];
  rect->GetScreenCorners(corners);
  // Corners 0 and 2 serve as opposite ends of a diagonal: (100, 200) and (300, 260) give (200,
  // 230).
  centre = {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  engine::EventSystem::Hit hit = events->RaycastAt(centre);
  // A hit that is no screen element counts as a miss.
  if (!hit.screenElement || !hit.object) return false;
  // The hit may land on a child (the label) of the button.
  for (engine::Transform* t = hit.object->transform; t; t = t->parent())
    if (t->gameObject == button.gameObject) return true;
  return false;
}

bool TapButton(engine::InputQueue& queue, const engine::Button& button) {
  engine::Vector2 centre;
  if (!CanTap(button, centre)) return false;
  queue.InjectPointerDown(centre, 0);
  queue.InjectPointerUp(centre, 0);
  return true;
}

}  // namespace Autoplay
