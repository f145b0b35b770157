// Anchored rectangle of a screen element, in the canvas's pixels (reference 720×1280).
//
// Placement follows the usual anchor model: the anchors are fractions of the parent's
// rectangle; the element's size is the anchors' span plus sizeDelta; its pivot sits at the
// anchors' point (lerped by pivot) plus the anchored position. The anchored position is the
// transform's local position (x, y), so position tweens move screen elements too; the
// transform's local scale and z rotation apply around the pivot.
#pragma once

#include "platform/engine/math/Geometry.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/object/Component.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.0f, 100.0f};

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  // Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Stretches over the whole parent with the given insets (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // Fixed size at an anchor point of the parent.
  void Place(Vector2 anchor, Vector2 size, Vector2 position = {}, Vector2 pivotAt = {0.5f, 0.5f});
  enum class Axis { HORIZONTAL, VERTICAL };
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The element's rectangle in its own space (origin at the pivot).
  Rect rect() const;
  // Own space to screen pixels (origin bottom-left).
  Matrix4x4 localToScreenMatrix() const;
  // Corners on the screen: bottom-left, top-left, top-right, bottom-right.
  void GetScreenCorners(Vector3 corners[4]) const;
  bool ContainsScreenPoint(Vector2 screen) const;
  // The screen point in the element's own space (false when the element is degenerate).
  bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;

  // Placement under a parent whose own-to-screen matrix and rectangle are given.
  void Resolve(const Matrix4x4& parentMatrix, const Rect& parentRect, Matrix4x4& matrix, Rect& ownRect) const;

  // The nearest RectTransform above this one, or null at a root canvas.
  RectTransform* parentRect() const;
  Canvas* rootCanvas() const;
};

}  // namespace engine
