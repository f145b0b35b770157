#pragma once
// Quadratic and cubic Bezier evaluation in the plane. Every lerp clamps t to [0, 1], so t above 1
// gives the end point and t below 0 the start point.
#include "platform/engine/math/Vector2.h"

class Bezier {
 public:
  static engine::Vector2 EvaluateQuadratic(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, float t) {
    engine::Vector2 p0 = engine::Vector2::Lerp(a, b, t);
    engine::Vector2 p1 = engine::Vector2::Lerp(b, c, t);
    return engine::Vector2::Lerp(p0, p1, t);
  }
  static engine::Vector2 EvaluateCubic(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Vector2 d,
                                       float t) {
    return engine::Vector2::Lerp(EvaluateQuadratic(a, b, c, t), EvaluateQuadratic(b, c, d, t), t);
  }
};
