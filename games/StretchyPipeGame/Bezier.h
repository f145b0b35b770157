// The cubic Bezier point the hose's tube is swept along.
#pragma once

#include "platform/engine/math/Vector3.h"

namespace StretchyPipeGame {

struct Bezier {
  // (1-t)^3 p0 + 3(1-t)^2 t p1 + 3(1-t) t^2 p2 + t^3 p3; t is not clamped.
  static engine::Vector3 GetPoints(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                   float t) {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
  }
};

}  // namespace StretchyPipeGame
