// The whole screen as a swipe pad: press, drag and release of the primary pointer reach the level
// as world points, by default on the plane through the world origin facing the camera (a level may
// map them onto its own plane). It lies under every view of the game, so the views' buttons still
// take their own presses.
#pragma once

#include <functional>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/render/ui/PointerEvents.h"

namespace LooGames {

class SwipeSurface : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
 public:
  static constexpr int SORTING_ORDER = -50;  // below the game view's canvases
  std::function<void(engine::Vector3)> onDown, onDrag, onUp;
  // Screen point to world point; WorldPoint when not set.
  std::function<engine::Vector3(engine::Vector2)> toWorld;

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

  // The main camera's world point of a screen point (at the camera's distance to the origin).
  static engine::Vector3 WorldPoint(engine::Vector2 screen);
  // Where the main camera's ray through a screen point meets the plane through the origin with
  // this normal (the ray's origin when it runs along the plane).
  static engine::Vector3 PointOnPlane(engine::Vector2 screen, engine::Vector3 normal);
  // A screen-filling, invisible surface in the current scene.
  static SwipeSurface* Create();

 private:
  engine::Vector3 ToWorld(engine::Vector2 screen) const { return toWorld ? toWorld(screen) : WorldPoint(screen); }
};

}  // namespace LooGames
