#pragma once
// Touch and screen queries. The parts below need no camera or input device: callers hand in the
// camera rays and the screen size they read from the platform.
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

class Helper {
 public:
  // Height of the camera's view at the depth of pos, from the directions of the camera rays
  // through the screen points (w / 2, h - 1) and (w / 2, 0).
  static float GetPerspectiveHeight(engine::Vector3 cameraPosition, engine::Vector3 topRayDirection,
                                    engine::Vector3 bottomRayDirection, engine::Vector3 pos);
  // Whether a pointer at this screen position (pixels, y up) is in the top tenth of the screen.
  static bool IsTouchAtTop(engine::Vector2 position, float screenHeight);
};
