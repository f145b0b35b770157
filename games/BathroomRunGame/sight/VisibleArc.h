#pragma once
// One angular arc of wall seen by a viewer, with the wall points along its two bounding rays.
#include "framework/math/MathUtils.h"
#include "platform/engine/math/Vector2.h"

namespace BathroomRunGame {

inline constexpr float DEG_TO_RAD = 0.017453292f;

struct VisibleArc {
  // (start, end) plan angles in degrees, start <= end, both within [0, 360].
  engine::Vector2 angleRange;
  // The wall point seen along the end angle.
  engine::Vector2 leftPoint;
  // The wall point seen along the start angle.
  engine::Vector2 rightPoint;

  VisibleArc() = default;
  VisibleArc(engine::Vector2 range, engine::Vector2 left, engine::Vector2 right)
      : angleRange(range), leftPoint(left), rightPoint(right) {}
  // The arc of wall a-b seen from viewer over range.
  VisibleArc(engine::Vector2 range, engine::Vector2 viewer, engine::Vector2 a, engine::Vector2 b)
      : angleRange(range),
        leftPoint(MathUtils::RaySegmentIntersection_Simple(viewer, range.y * DEG_TO_RAD, a, b)),
        rightPoint(MathUtils::RaySegmentIntersection_Simple(viewer, range.x * DEG_TO_RAD, a, b)) {}
};

struct VisibleArcComparer {
  bool operator()(const VisibleArc& a, const VisibleArc& b) const { return a.angleRange.x < b.angleRange.x; }
};

}  // namespace BathroomRunGame
