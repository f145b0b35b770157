/*
 * Converts the pointer's screen position to a world point through a given camera. Zero doubles as
 * the answer for no camera or an idle pointer, so callers cannot tell those from a real point at
 * the origin.
 */
#include "framework/behaviours/PointerWorld.h"

#include "platform/engine/input/Input.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Transform.h"
#include "platform/render/scene/Camera.h"

namespace Brivolt {

engine::Vector3 ScreenToWorld(const engine::Camera* camera, engine::Vector2 screen, float depth) {
  if (!camera) return engine::Vector3::zero();
  return camera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, depth));
}

engine::Vector3 PointerWorldPoint(const engine::Camera* camera) {
  using engine::Input;
  if (!camera || !(Input::GetMouseButton(0) || Input::GetMouseButtonDown(0))) return engine::Vector3::zero();
  engine::Vector3 m = Input::mousePosition();
  // A camera at z = -10 gives depth 10, which reaches the plane z = 0 when it looks straight along
  // +z.
  return ScreenToWorld(camera, {m.x, m.y}, -camera->transform->position().z);
}

}  // namespace Brivolt
