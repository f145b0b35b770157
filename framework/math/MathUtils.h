#pragma once
// Plane angles, point and segment tests and ray-segment intersection with one fixed tolerance.
// Angles are degrees in [0, 360) unless a routine says otherwise; 3D points use x and y only.
#include <cmath>

#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

class MathUtils {
 public:
  // Compared in double precision against float inputs.
  static constexpr double EPS = 1e-05;

  static float GetNormalizeAngle(float x, float y);
  static float GetNormalizeAngle(engine::Vector2 direction) { return GetNormalizeAngle(direction.x, direction.y); }
  // Measured in the x-z plane.
  static float GetNormalizeAngle2D(engine::Vector3 direction);
  static float NormalizeAngle(float angle);

  // Inclusive; a range wider than 180 degrees is read as wrapping through 0.
  static bool IsInBetweenAngle(float a, float a0, float a1);
  // Exclusive; same wrapping rule.
  static bool IsStrictlyInBetweenAngle(float a, float a0, float a1);

  static bool IsCollinear(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2);
  static bool IsOnSegment(engine::Vector2 p, engine::Vector2 p0, engine::Vector2 p1);
  // Signed doubled area: positive when p2 lies left of the directed line p0->p1.
  static float IsLeft(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2);
  static bool IsSamePoint(engine::Vector2 p0, engine::Vector2 p1);
  static engine::Vector2 ClosestPointToSegment(engine::Vector2 p, engine::Vector2 p0, engine::Vector2 p1);
  // Where the ray's line (angle in radians) crosses the segment's line, unbounded on both; for a
  // parallel pair, the nearer segment end along the ray, never behind p.
  static engine::Vector2 RaySegmentIntersection_Simple(engine::Vector2 p, float angle, engine::Vector2 p0,
                                                       engine::Vector2 p1);
  // The same along a direction r = (cos(angle), sin(angle)) the caller already has; inline for
  // callers that intersect many rays, the parallel case out of line.
  static engine::Vector2 RaySegmentIntersectionAlong(engine::Vector2 p, engine::Vector2 r, engine::Vector2 p0,
                                                     engine::Vector2 p1) {
    const engine::Vector2 d = p1 - p0;
    const engine::Vector2 w = p0 - p;
    const float m = r.y * d.x - r.x * d.y;
    if (std::fabs(static_cast<double>(m)) >= EPS) return p0 + d * ((r.x * w.y - r.y * w.x) / m);
    return RayAlongParallelSegment(p, r, p0, p1);
  }

 private:
  static engine::Vector2 RayAlongParallelSegment(engine::Vector2 p, engine::Vector2 r, engine::Vector2 p0,
                                                 engine::Vector2 p1);
};
