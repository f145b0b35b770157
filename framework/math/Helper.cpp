/*
 * Answers touch and screen questions by reading the engine's input, screen size and camera, then
 * passing plain values to overloads that do the arithmetic.
 */
#include "framework/math/Helper.h"

#include <cmath>

#include "platform/engine/app/Application.h"
#include "platform/engine/object/Transform.h"
#include "platform/render/scene/Camera.h"

using engine::Vector2;
using engine::Vector3;

engine::Touch Helper::GetTouch() {
  if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0);
  engine::Touch none;
  none.phase = engine::TouchPhase::CANCELED;
  return none;
}

float Helper::GetPerspectiveHeight(const engine::Camera& cam, Vector3 pos) {
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  // Both rays use the same middle column, so they differ only in screen height.
  const Vector3 top = cam.ScreenPointToRay(Vector3(static_cast<float>(w / 2), static_cast<float>(h - 1), 0)).direction;
  const Vector3 bottom = cam.ScreenPointToRay(Vector3(static_cast<float>(w / 2), 0, 0)).direction;
  return GetPerspectiveHeight(cam.transform->position(), top, bottom, pos);
}

bool Helper::IsTouchAtTop(Vector2 position) {
  return IsTouchAtTop(position, static_cast<float>(engine::Screen::height()));
}

float Helper::GetPerspectiveHeight(Vector3 cameraPosition, Vector3 topRayDirection, Vector3 bottomRayDirection,
                                   Vector3 pos) {
  // Depth is measured along world z, not along the camera's forward axis.
  const float depth = pos.z - cameraPosition.z;
  // A ray parallel to the screen plane never reaches that depth; it spans no height.
  if (topRayDirection.z == 0.0f || bottomRayDirection.z == 0.0f) return 0.0f;
  // Each ray is stretched until its z equals depth: at depth 10, direction (0, 0.6, 0.8) is scaled
  // by 12.5 and reaches y = 7.5. The camera's own y cancels out in the difference.
  const Vector3 top = topRayDirection * (depth / topRayDirection.z);
  const Vector3 bottom = bottomRayDirection * (depth / bottomRayDirection.z);
  return std::fabs(top.y - bottom.y);
}

bool Helper::IsTouchAtTop(Vector2 position, float screenHeight) { return position.y >= 0.9f * screenHeight; }
