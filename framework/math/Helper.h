#pragma once
// Touch and screen queries. Each engine-facing query has a pure form underneath that takes the
// camera rays and screen size as values, for callers and tests without a scene.
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
class Camera;
}

class Helper {
 public:
  // The first touch; with no touch, an empty record whose phase is CANCELED.
  static engine::Touch GetTouch();
  // Height of the camera's view at the depth of pos.
  static float GetPerspectiveHeight(const engine::Camera& cam, engine::Vector3 pos);
  // Whether a pointer at this screen position is in the top tenth of the screen.
  static bool IsTouchAtTop(engine::Vector2 position);

  // The same from the directions of the camera rays through the screen points (w / 2, h - 1)
  // and (w / 2, 0).
  static float GetPerspectiveHeight(engine::Vector3 cameraPosition, engine::Vector3 topRayDirection,
                                    engine::Vector3 bottomRayDirection, engine::Vector3 pos);
  static bool IsTouchAtTop(engine::Vector2 position, float screenHeight);
};
