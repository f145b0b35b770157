#pragma once
// Helpers for drawn contours: snapping to a 0.001 grid, outline orientation, point-on-segment and
// segment-segment intersection. Distances are measured in the x-y plane.
#include <vector>

#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

class Expantions {
 public:
  // Grid step and tolerance base; set once at start-up, before any contour is drawn.
  static float Eps;

  // Snaps to the nearest multiple of Eps, halves going to the even multiple.
  static float Round(float f);
  static engine::Vector2 Round(engine::Vector2 v);
  static engine::Vector3 Round(engine::Vector3 v);

  // True for a clockwise outline in x-right, y-up coordinates; false for an empty list.
  // (The fourth letter is the Cyrillic capital Es, U+0421.)
  static bool HasСlockwise(const std::vector<engine::Vector3>& points);
  // Whether p lies on the segment s-e, within Eps / 10 of the length sum.
  static bool HasPointLies(engine::Vector3 s, engine::Vector3 e, engine::Vector3 p);
  // The crossing of segments p1-p2 and p3-p4 as (x, y, 0), or (0, 0, -1) when they do not cross.
  static engine::Vector3 getPointOfIntersection(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3,
                                                engine::Vector2 p4);
  // Whether the points are closer than Eps / 10 in the x-y plane.
  static bool Equals(engine::Vector3 a, engine::Vector3 b);
};
