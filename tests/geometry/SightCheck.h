#pragma once
// Brute-force references for the sight tests: nearest wall hit along a ray, and checks that a
// query's arcs cover the turn and lie on the nearest walls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "games/BathroomRunGame/sight/VisibilityChecker.h"

namespace sightcheck {

struct Hit {
  bool found = false;
  double x = 0, y = 0;
};

// Nearest point along the ray from (px, py) at angle degrees on any wall of the checker's plan.
inline Hit NearestWallHit(const BathroomRunGame::VisibilityChecker& checker, double px, double py, double degrees) {
  const double a = degrees * M_PI / 180.0;
  const double rx = std::cos(a), ry = std::sin(a);
  double best = std::numeric_limits<double>::infinity();
  for (const auto& [i, j] : checker.segments) {
    const double ax = checker.points[i].x, ay = checker.points[i].y;
    const double dx = checker.points[j].x - ax, dy = checker.points[j].y - ay;
    const double wx = ax - px, wy = ay - py;
    const double den = rx * dy - ry * dx;
    if (std::fabs(den) < 1e-12) continue;
    const double t = (wx * dy - wy * dx) / den;  // along the ray
    const double u = (wx * ry - wy * rx) / den;  // along the wall
    if (t >= -1e-9 && u >= -1e-9 && u <= 1.0 + 1e-9) best = std::min(best, std::max(t, 0.0));
  }
  Hit hit;
  if (std::isfinite(best)) hit = {true, px + rx * best, py + ry * best};
  return hit;
}

// The point where the ray meets the line through an arc's two points (or that point itself when
// they coincide).
inline void PointOnArc(const BathroomRunGame::VisibleArc& arc, double px, double py, double degrees, double& x,
                       double& y) {
  const double a = degrees * M_PI / 180.0;
  const double rx = std::cos(a), ry = std::sin(a);
  const double ax = arc.rightPoint.x, ay = arc.rightPoint.y;
  const double dx = arc.leftPoint.x - ax, dy = arc.leftPoint.y - ay;
  const double den = rx * dy - ry * dx;
  if (std::hypot(dx, dy) < 1e-6 || std::fabs(den) < 1e-12) {
    x = ax;
    y = ay;
    return;
  }
  const double t = ((ax - px) * dy - (ay - py) * dx) / den;
  x = px + rx * t;
  y = py + ry * t;
}

// Sorted by start, and together the whole turn without gaps.
inline ::testing::AssertionResult CoversFullTurn(const std::vector<BathroomRunGame::VisibleArc>& arcs) {
  double covered = 0.0;
  for (size_t i = 0; i < arcs.size(); ++i) {
    const auto& r = arcs[i].angleRange;
    if (i > 0 && r.x < arcs[i - 1].angleRange.x)
      return ::testing::AssertionFailure() << "arc " << i << " starts before its predecessor";
    if (r.x > covered + 1e-4) return ::testing::AssertionFailure() << "gap from " << covered << " to " << r.x;
    covered = std::max(covered, static_cast<double>(r.y));
  }
  if (covered < 360.0 - 1e-4) return ::testing::AssertionFailure() << "covered only up to " << covered;
  return ::testing::AssertionSuccess();
}

// Along each of `rays` evenly spaced rays, the brute-force nearest wall hit lies on an arc
// containing that angle (within `tolerance`). Arcs touching the angle within a thousandth of a
// degree count, so a ray grazing a corner may be matched to either side.
inline ::testing::AssertionResult MatchesNearestWalls(const BathroomRunGame::VisibilityChecker& checker,
                                                      engine::Vector2 viewer,
                                                      const std::vector<BathroomRunGame::VisibleArc>& arcs,
                                                      int rays = 3600, double tolerance = 1e-3) {
  const double px = viewer.x, py = viewer.y;
  for (int k = 0; k < rays; ++k) {
    const double deg = 360.0 * k / rays;
    const Hit hit = NearestWallHit(checker, px, py, deg);
    if (!hit.found) return ::testing::AssertionFailure() << "no wall along " << deg;
    bool matched = false;
    double bestMiss = std::numeric_limits<double>::infinity();
    for (const auto& arc : arcs) {
      for (double turn : {-360.0, 0.0, 360.0}) {
        const double a = deg + turn;
        if (a < arc.angleRange.x - 1e-3 || a > arc.angleRange.y + 1e-3) continue;
        double x, y;
        PointOnArc(arc, px, py, deg, x, y);
        const double miss = std::hypot(x - hit.x, y - hit.y);
        bestMiss = std::min(bestMiss, miss);
        if (miss <= tolerance) matched = true;
      }
    }
    if (!matched)
      return ::testing::AssertionFailure() << "ray " << deg << " from (" << px << ", " << py << "): nearest wall at ("
                                           << hit.x << ", " << hit.y << "), closest arc point misses by " << bestMiss;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace sightcheck
