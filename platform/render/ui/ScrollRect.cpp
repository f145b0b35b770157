/*
 * Scrolls by changing the content's anchored position; the scroll position itself is not stored
 * but measured afresh from the two rectangles. During a drag, OnDrag moves the content and records
 * its speed, OnEndDrag turns that into velocity, and LateUpdate then coasts or pulls back until
 * the content is at rest. Both phases rely on Offset, which returns the move that would bring the
 * content back within its limits. Time is unscaled, so scrolling is independent of the game's time
 * scale.
 */
#include "platform/render/ui/ScrollRect.h"

#include <cmath>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/render/ui/RectTransform.h"

namespace engine {

void ScrollRect::GetBounds(Rect& view, Rect& bounds) const {
  const RectTransform* vp = viewport ? viewport : GetComponent<RectTransform>();
  view = vp ? vp->rect() : Rect();
  bounds = view;
  if (!content || !vp) return;
  // Goes through screen space, so the content need not be a direct child of the viewport. Two
  // opposite corners describe the box as long as the content is not rotated against the viewport.
  Matrix4x4 toView = vp->localToScreenMatrix().inverse() * content->localToScreenMatrix();
  Rect r = content->rect();
  Vector3 a = toView.MultiplyPoint3x4({r.xMin(), r.yMin(), 0});
  Vector3 b = toView.MultiplyPoint3x4({r.xMax(), r.yMax(), 0});
  bounds = Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

float ScrollRect::ScreenScale() const {
  const RectTransform* vp = viewport ? viewport : GetComponent<RectTransform>();
  if (!vp) return 1.0f;
  Matrix4x4 m = vp->localToScreenMatrix();
  float s = std::sqrt(m(0, 0) * m(0, 0) + m(1, 0) * m(1, 0));
  return s > 0 ? s : 1.0f;
}

// Returns the correction per axis as if the content had already moved by delta, or 0 within the
// limits. With a view from -200 to 200 and content from -450 to 150, the top falls short by 50, so
// y is 50.
Vector2 ScrollRect::Offset(Vector2 delta) const {
  Rect view, b;
  GetBounds(view, b);
  b.x += delta.x;
  b.y += delta.y;
  Vector2 off;
  for (int i = 0; i < 2; ++i) {
    float vmin = view.min()[i], vmax = view.max()[i], cmin = b.min()[i], cmax = b.max()[i];
    float csize = cmax - cmin, vsize = vmax - vmin;
    if (csize <= vsize) {
      off[i] = vmax - cmax;  // short content rests against the top (right edge for x: its start)
      // For x the left edges are aligned instead.
      if (i == 0) off[i] = vmin - cmin;
    } else if (cmin > vmin) {
      off[i] = vmin - cmin;
    } else if (cmax < vmax) {
      off[i] = vmax - cmax;
    }
  }
  return off;
}

void ScrollRect::Move(Vector2 d) {
  if (!content) return;
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  content->SetAnchoredPosition(content->anchoredPosition() + d);
}

float ScrollRect::verticalNormalizedPosition() const {
  Rect view, b;
  GetBounds(view, b);
  float range = b.height - view.height;
  if (range <= 0) return 0;
  return Mathf::Clamp01((view.yMin() - b.yMin()) / range);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
  Rect view, b;
  GetBounds(view, b);
  float range = b.height - view.height;
  if (range <= 0 || !content) return;
  // With a view 400 high and content 1000 high the range is 600, so 0.25 puts the content's bottom
  // 150 below the view's. The move bypasses the vertical flag and leaves velocity as it was.
  float wantMin = view.yMin() - Mathf::Clamp01(v) * range;
  content->SetAnchoredPosition(content->anchoredPosition() + Vector2(0, wantMin - b.yMin()));
}

float ScrollRect::horizontalNormalizedPosition() const {
  Rect view, b;
  GetBounds(view, b);
  float range = b.width - view.width;
  if (range <= 0) return 0;
  return Mathf::Clamp01((view.xMin() - b.xMin()) / range);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  Rect view, b;
  GetBounds(view, b);
  float range = b.width - view.width;
  if (range <= 0 || !content) return;
  float wantMin = view.xMin() - Mathf::Clamp01(v) * range;
  content->SetAnchoredPosition(content->anchoredPosition() + Vector2(wantMin - b.xMin(), 0));
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
  dragging_ = true;
  velocity = {};
}

void ScrollRect::OnDrag(PointerEventData& data) {
  Vector2 d = data.delta / ScreenScale();
  // Past an end the content follows the finger at half speed.
  Vector2 off = Offset(d);
  for (int i = 0; i < 2; ++i)
    if (off[i] != 0) d[i] *= 0.5f;
  Move(d);
  float dt = Time::unscaledDeltaTime();
  // Stored as units per second, after the halving above; a frame without elapsed time keeps the
  // previous speed.
  if (dt > 0) lastDelta_ = d / dt;
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
  velocity = inertia ? lastDelta_ : Vector2();
  lastDelta_ = {};
}

void ScrollRect::LateUpdate() {
  if (dragging_ || !content) return;
  float dt = Time::unscaledDeltaTime();
  if (dt <= 0) return;
  Vector2 off = Offset();
  Vector2 step;
  for (int i = 0; i < 2; ++i) {
    if (off[i] != 0) {
      // Elastic return: close most of the gap within `elasticity` seconds.
      float k = elasticity > 0 ? std::min(1.0f, dt / elasticity) : 1.0f;
      step[i] = off[i] * k;
      // The pull covers a fraction of the remaining gap per frame and would never quite arrive, so
      // the last half unit is closed at once.
      if (std::fabs(off[i] - step[i]) < 0.5f) step[i] = off[i];
      velocity[i] = 0;
    } else if (inertia) {
      // The power of dt makes the slowdown independent of frame rate: at 0.135 a speed of 1000
      // drops to 135 after one second.
      velocity[i] *= std::pow(decelerationRate, dt);
      if (std::fabs(velocity[i]) < 1) velocity[i] = 0;
      step[i] = velocity[i] * dt;
    }
  }
  if (step.sqrMagnitude() > 0) Move(step);
}

}  // namespace engine
