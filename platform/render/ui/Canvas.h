// A canvas holds the screen elements of one view layer. Root canvases fill the screen and draw
// after every camera, in ascending sortingOrder; inside a canvas elements draw in hierarchy
// order (children over parents, later siblings over earlier ones).
#pragma once

#include <vector>

#include "platform/engine/math/Geometry.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/object/Behaviour.h"

namespace engine {

class GameObject;
class Graphic;
class RectTransform;
class GlRenderer;

// One element of a canvas as laid out for this frame.
struct UiNode {
  GameObject* object = nullptr;
  Graphic* graphic = nullptr;  // enabled graphic of the object, or null
  Matrix4x4 toScreen;
  Rect rect;
  float alpha = 1.0f;  // product of the canvas groups above
  bool blocksRaycasts = true;
  bool interactable = true;
  bool clipped = false;
  Rect clip;  // screen pixels, when clipped
};

class Canvas : public Behaviour {
 public:
  int sortingOrder = 0;
  Vector2 referenceResolution{720.0f, 1280.0f};

  bool isRootCanvas() const;
  // Screen pixels per canvas unit (the reference screen scaled to fit the height).
  float scaleFactor() const;
  // Canvas units covered by the screen.
  Vector2 size() const;

  // Lays the elements out for the current frame.
  void Rebuild();
  const std::vector<UiNode>& nodes() const { return nodes_; }
  // Draws the nodes of the last Rebuild; returns the number of graphics drawn.
  int Draw(GlRenderer& renderer) const;

  // Root canvases of the current world, lowest sortingOrder first (ties: enabling order).
  static std::vector<Canvas*> RootCanvases();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Visit(GameObject* object, const Matrix4x4& matrix, const Rect& rect, float alpha, bool blocks, bool interactable,
             bool clipped, Rect clip);
  std::vector<UiNode> nodes_;
};

// Fades and input gating of a subtree.
class CanvasGroup : public Behaviour {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Moves alpha to the target over the given unscaled seconds (0 = at once).
  void Fade(float target, float seconds);
  bool isFading() const { return fadeTime > 0; }

 protected:
  void Update() override;

 private:
  float fadeFrom = 1, fadeTo = 1, fadeTime = 0, fadeElapsed = 0;
};

// Clips the drawing and the pointer hits of its children to its rectangle (axis-aligned).
class RectMask2D : public Behaviour {};

}  // namespace engine
