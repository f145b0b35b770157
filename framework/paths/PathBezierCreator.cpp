/*
 * Starts the holder over with the default path, centred on its world x and y; z is dropped.
 */
#include "framework/paths/PathBezierCreator.h"

#include "platform/engine/object/Transform.h"

void PathBezierCreator::CreatePath() {
  const engine::Vector3 at = transform->position();
  path = PathBezier(engine::Vector2(at.x, at.y));
}
