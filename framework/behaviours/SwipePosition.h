// Drag movers driven by pointer events rather than by polling.
#pragma once

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/ui/PointerEvents.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Brivolt {

// Drags an object in its local x-y plane within limits; a dropped object falls again on release.
// OnDrag and OnOut are wired to the dragged object's drag and exit/release events.
class SwipePosition : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> _cam;
  engine::Ref<engine::Transform> tfRotate;
  float minY = 0.0f;
  float maxY = 5.0f;
  float minX = -2.0f;
  float maxX = 2.0f;
  bool willDrop = true;
  bool isBlockZ = true;
  engine::Vector3 vStarPos;

  void OnDrag();
  void OnOut();
};

// Moves tfMove sideways by the drag's motion over a drag surface; a second finger is ignored.
class SwipeObjecjAndMove : public engine::Behaviour,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IDragHandler {
 public:
  engine::Ref<engine::Transform> tfMove;
  bool isDragging = false;
  float lastDragX = 0.0f;

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
};

}  // namespace Brivolt
