// Pointer events of screen elements and 3D objects, and the handler interfaces that receive
// them. A handler is any component of the hit object or of its nearest ancestor that has one;
// every such component of that object is called, in component order.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;  // since the previous frame
  Vector2 pressPosition;
  Ref<GameObject> pointerEnter;  // object under the pointer
  Ref<GameObject> pointerPress;  // receiver of the press
  Ref<GameObject> pointerDrag;   // receiver of the drag
  bool dragging = false;
  bool eligibleForClick = false;
  // Where the ray met a 3D object (pointer over a screen element: the screen point, z 0).
  Vector3 worldPosition;
  Vector3 worldNormal;
  float distance = 0.0f;
  bool overScreenElement = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

// A list of callbacks without arguments (a button's click). Listeners added or removed while
// it is invoked take effect from the next Invoke; they run in the order they were added.
class UiAction {
 public:
  void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners.clear(); }
  int listenerCount() const { return static_cast<int>(listeners.size()); }
  void Invoke() const {
    auto copy = listeners;
    for (auto& l : copy)
      if (l) l();
  }

 private:
  std::vector<std::function<void()>> listeners;
};

}  // namespace engine
