// The pointer (mouse button 0 or the first touch) as a world point for the touch behaviours.
#pragma once

#include "platform/engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace Brivolt {

// While the pointer is held or was pressed this frame: its screen point converted by the camera
// at a depth of minus the camera's world z; otherwise (0, 0, 0). A null camera gives zero.
engine::Vector3 PointerWorldPoint(const engine::Camera* camera);
// The screen point converted by the camera at the given depth (no pointer check).
engine::Vector3 ScreenToWorld(const engine::Camera* camera, engine::Vector2 screen, float depth);

}  // namespace Brivolt
