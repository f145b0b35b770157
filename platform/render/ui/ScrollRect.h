// A vertical (or horizontal) scroll area: drag to move the content inside the viewport, with
// inertia after release and an elastic pull back when dragged past either end.
#pragma once

#include "platform/engine/math/Geometry.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/render/ui/PointerEvents.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // own rectangle when null
  bool vertical = true;
  bool horizontal = false;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept per second
  float elasticity = 0.1f;          // seconds to pull back
  Vector2 velocity;

  // 0 bottom, 1 top (0 left, 1 right); 0 when the content fits inside the viewport.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);
  void StopMovement() { velocity = {}; }
  bool isDragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 protected:
  void LateUpdate() override;

 private:
  // Content minus viewport extents, in viewport space: how far the content sits past each end.
  Vector2 Offset(Vector2 delta = {}) const;
  void GetBounds(Rect& view, Rect& contentBounds) const;
  float ScreenScale() const;
  void Move(Vector2 canvasDelta);
  bool dragging_ = false;
  Vector2 lastDelta_;
};

}  // namespace engine
