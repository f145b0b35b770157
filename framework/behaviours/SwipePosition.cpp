/*
 * Two drags fed by events, each moving an object by the change since the last accepted point.
 * SwipePosition treats a zero vStarPos as "no drag": the first OnDrag only sets the anchor, later
 * ones move, and OnOut clears it and restores the body. SwipeObjecjAndMove tracks the same state
 * with isDragging and lastDragX.
 */
#include "framework/behaviours/SwipePosition.h"

#include "framework/behaviours/PointerWorld.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/scene/Camera.h"

namespace Brivolt {

using engine::Vector3;

void SwipePosition::OnDrag() {
  Vector3 p = PointerWorldPoint(_cam.Get());
  if (vStarPos == Vector3::zero()) {
    // A new drag: a dropped object loses its body so the drag, not gravity, places it.
    if (willDrop)
      if (auto* body = GetComponent<engine::Rigidbody>()) engine::Object::Destroy(body);
    vStarPos = p;
    return;
  }
  if (!tfRotate || Vector3::Distance(p, vStarPos) <= 0.1f) return;
  Vector3 local = tfRotate->localPosition();
  // With the default limits, 1.8 plus a motion of 0.5 stops at 2. The anchor still advances to the
  // pointer, so pulling back moves the object at once.
  local.x = engine::Mathf::Clamp(local.x + (p.x - vStarPos.x), minX, maxX);
  local.y = engine::Mathf::Clamp(local.y + (p.y - vStarPos.y), minY, maxY);
  tfRotate->SetLocalPosition(local);
  vStarPos = p;
}

void SwipePosition::OnOut() {
  vStarPos = Vector3::zero();
  if (!willDrop) return;
  auto* body = GetComponent<engine::Rigidbody>();
  // The body destroyed when the drag began may still be attached, so one marked as destroying
  // counts as absent.
  if (!body || body->IsDestroying()) body = gameObject->AddComponent<engine::Rigidbody>();
  if (isBlockZ) body->SetConstraints(body->constraints() | engine::FREEZE_POSITION_Z);
}

void SwipeObjecjAndMove::OnPointerDown(engine::PointerEventData& data) {
  if (data.pointerId > 0) return;
  isDragging = true;
  lastDragX = data.worldPosition.x;
}

void SwipeObjecjAndMove::OnPointerUp(engine::PointerEventData& data) {
  if (data.pointerId > 0) return;
  isDragging = false;
}

void SwipeObjecjAndMove::OnDrag(engine::PointerEventData& data) {
  if (data.pointerId > 0) return;
  // Off every object the drag ends; the next event over one only resets lastDragX, so the object
  // does not jump by the distance travelled outside.
  if (!data.pointerEnter) {
    isDragging = false;
    return;
  }
  float x = data.worldPosition.x;
  if (isDragging) {
    if (tfMove) tfMove->SetLocalPosition(tfMove->localPosition() + Vector3(x - lastDragX, 0, 0));
  } else {
    isDragging = true;
  }
  lastDragX = x;
}

}  // namespace Brivolt
