/*
 * Works out where an anchored element lies by walking up to the root canvas: rect gives its size,
 * and localToScreenMatrix passes the parent's matrix and rectangle to Resolve. The position lives
 * in the Transform, while anchors, pivot and sizeDelta are fields here, so the corner setters have
 * to change both together. Nothing is cached: a query recomputes the chain of parents and reflects
 * their latest values. Hit tests go the opposite way, through the inverse matrix.
 */
#include "platform/render/ui/RectTransform.h"

#include "platform/engine/app/Application.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/ui/Canvas.h"

namespace engine {

namespace {
// A root canvas fills the screen; its units are reference pixels.
bool IsRootCanvas(const RectTransform* rt) {
  Canvas* c = rt->GetComponent<Canvas>();
  return c && c->isRootCanvas();
}
}  // namespace

Vector2 RectTransform::anchoredPosition() const {
  Vector3 p = transform->localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  Vector3 l = transform->localPosition();
  transform->SetLocalPosition({p.x, p.y, l.z});
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta, pivot); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2::Scale(sizeDelta, Vector2::one() - pivot);
}

// Moves the lower-left corner and leaves the upper-right one in place, by shrinking the size and
// shifting the pivot by its share of delta. With pivot 0.5, size 100 and position 0, setting -30
// gives delta 20, size 80 and position 10, so the corners become -30 and 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 delta = v - offsetMin();
  sizeDelta -= delta;
  SetAnchoredPosition(anchoredPosition() + Vector2::Scale(delta, Vector2::one() - pivot));
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 delta = v - offsetMax();
  sizeDelta += delta;
  SetAnchoredPosition(anchoredPosition() + Vector2::Scale(delta, pivot));
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {-(left + right), -(bottom + top)};
  // The pivot term cancels the one in offsetMin, which leaves offsetMin at (left, bottom) and
  // offsetMax at (-right, -top) for whatever pivot is set.
  SetAnchoredPosition({left + sizeDelta.x * pivot.x, bottom + sizeDelta.y * pivot.y});
}

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 position, Vector2 pivotAt) {
  anchorMin = anchorMax = anchor;
  pivot = pivotAt;
  sizeDelta = size;
  SetAnchoredPosition(position);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  RectTransform* p = parentRect();
  Vector2 parentSize = p ? p->rect().size() : Vector2(float(Screen::width()), float(Screen::height()));
  int i = axis == Axis::HORIZONTAL ? 0 : 1;
  // Solves the size formula of rect for sizeDelta: under a parent 720 wide with anchors at 0 and
  // 1, a width of 600 needs sizeDelta -120.
  sizeDelta[i] = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
}

RectTransform* RectTransform::parentRect() const {
  if (IsRootCanvas(this)) return nullptr;
  // Ancestors without a RectTransform are skipped, so their own position, rotation and scale have
  // no effect on the element.
  for (Transform* t = transform->parent(); t; t = t->parent())
    if (auto* rt = t->gameObject->GetComponent<RectTransform>()) return rt;
  return nullptr;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  // Keeps overwriting found on the way up, so the topmost canvas wins over nested ones.
  for (Transform* t = transform; t; t = t->parent())
    if (Canvas* c = t->gameObject->GetComponent<Canvas>()) found = c;
  return found;
}

Rect RectTransform::rect() const {
  if (IsRootCanvas(this)) {
    Vector2 s = GetComponent<Canvas>()->size();
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
  }
  RectTransform* p = parentRect();
  Vector2 parentSize = p ? p->rect().size() : Vector2(float(Screen::width()), float(Screen::height()));
  Vector2 size = Vector2::Scale(parentSize, anchorMax - anchorMin) + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Matrix4x4 RectTransform::localToScreenMatrix() const {
  if (IsRootCanvas(this)) {
    const Canvas* c = GetComponent<Canvas>();
    float s = c->scaleFactor();
    return Matrix4x4::Translate({Screen::width() * 0.5f, Screen::height() * 0.5f, 0}) * Matrix4x4::Scale({s, s, 1});
  }
  RectTransform* p = parentRect();
  Matrix4x4 parentMatrix =
      p ? p->localToScreenMatrix() : Matrix4x4::Translate({Screen::width() * 0.5f, Screen::height() * 0.5f, 0});
  Rect pr =
      p ? p->rect()
        : Rect(-Screen::width() * 0.5f, -Screen::height() * 0.5f, float(Screen::width()), float(Screen::height()));
  Matrix4x4 m;
  Rect r;
  Resolve(parentMatrix, pr, m, r);
  return m;
}

void RectTransform::Resolve(const Matrix4x4& parentMatrix, const Rect& pr, Matrix4x4& matrix, Rect& ownRect) const {
  Vector2 amin = pr.position() + Vector2::Scale(pr.size(), anchorMin);
  Vector2 amax = pr.position() + Vector2::Scale(pr.size(), anchorMax);
  Vector2 at = amin + Vector2::Scale(amax - amin, pivot) + anchoredPosition();
  Vector3 scale = transform->localScale();
  // Local z and z scale are left out to keep the element flat. The scale goes into the matrix
  // only; ownRect stays unscaled.
  matrix = parentMatrix * Matrix4x4::TRS({at.x, at.y, 0}, transform->localRotation(), {scale.x, scale.y, 1});
  Vector2 size = (amax - amin) + sizeDelta;
  ownRect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::GetScreenCorners(Vector3 corners[4]) const {
  Rect r = rect();
  Matrix4x4 m = localToScreenMatrix();
  corners[0] = m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0});
  corners[1] = m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0});
  corners[2] = m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0});
  corners[3] = m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0});
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
  Matrix4x4 m = localToScreenMatrix();
  // A zero determinant means the element is flattened to a line or point, for example by a scale
  // of 0, so there is no inverse; local is then left unwritten.
  if (m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0) == 0) return false;
  Vector3 l = m.inverse().MultiplyPoint3x4({screen.x, screen.y, 0});
  local = {l.x, l.y};
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Vector2 local;
  if (!ScreenPointToLocalPoint(screen, local)) return false;
  Rect r = rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
