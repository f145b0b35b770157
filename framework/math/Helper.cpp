#include "framework/math/Helper.h"

#include <cmath>

using engine::Vector2;
using engine::Vector3;

float Helper::GetPerspectiveHeight(Vector3 cameraPosition, Vector3 topRayDirection, Vector3 bottomRayDirection,
                                   Vector3 pos) {
  const float depth = pos.z - cameraPosition.z;
  // A ray parallel to the screen plane never reaches that depth; it spans no height.
  if (topRayDirection.z == 0.0f || bottomRayDirection.z == 0.0f) return 0.0f;
  const Vector3 top = topRayDirection * (depth / topRayDirection.z);
  const Vector3 bottom = bottomRayDirection * (depth / bottomRayDirection.z);
  return std::fabs(top.y - bottom.y);
}

bool Helper::IsTouchAtTop(Vector2 position, float screenHeight) { return position.y >= 0.9f * screenHeight; }
