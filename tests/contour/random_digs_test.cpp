// Random digs into sand pieces: every cut removes exactly the part of the cut polygon that
// overlapped the shape, and every contour stays simple.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

#include "framework/contour/ContourCut.h"

using contour::Contour;
using contour::ContourShape;
using engine::Vector2;
using engine::Vector3;

namespace {

bool InsideD(const Contour& c, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
    double xi = c[i].x, yi = c[i].y, xj = c[j].x, yj = c[j].y;
    if ((yi > y) != (yj > y) && x < xi + (y - yi) * (xj - xi) / (yj - yi)) in = !in;
  }
  return in;
}

// The part of the boundary of P lying inside Q, as its contribution to the shoelace sum.
double BoundaryInside(const Contour& P, const Contour& Q) {
  double total = 0;
  for (size_t i = 0; i < P.size(); ++i) {
    double ax = P[i].x, ay = P[i].y, bx = P[(i + 1) % P.size()].x, by = P[(i + 1) % P.size()].y;
    std::vector<double> ts{0.0, 1.0};
    for (size_t j = 0; j < Q.size(); ++j) {
      double cx = Q[j].x, cy = Q[j].y, dx = Q[(j + 1) % Q.size()].x, dy = Q[(j + 1) % Q.size()].y;
      double den = (bx - ax) * (dy - cy) - (by - ay) * (dx - cx);
      if (den == 0) continue;
      double t = ((cx - ax) * (dy - cy) - (cy - ay) * (dx - cx)) / den;
      double u = ((cx - ax) * (by - ay) - (cy - ay) * (bx - ax)) / den;
      if (t > 0 && t < 1 && u >= 0 && u <= 1) ts.push_back(t);
    }
    std::sort(ts.begin(), ts.end());
    for (size_t k = 0; k + 1 < ts.size(); ++k) {
      double t0 = ts[k], t1 = ts[k + 1], tm = (t0 + t1) / 2;
      if (!InsideD(Q, ax + (bx - ax) * tm, ay + (by - ay) * tm)) continue;
      double x0 = ax + (bx - ax) * t0, y0 = ay + (by - ay) * t0, x1 = ax + (bx - ax) * t1, y1 = ay + (by - ay) * t1;
      total += (x0 * y1 - x1 * y0) * 0.5;
    }
  }
  return total;
}

// Area of (contour ∩ cut) for simple polygons, by Green's theorem over both boundaries.
double OverlapArea(Contour a, const Contour& cutClockwise) {
  if (contour::SignedArea2(a) < 0) std::reverse(a.begin(), a.end());
  Contour b(cutClockwise.rbegin(), cutClockwise.rend());
  return BoundaryInside(a, b) + BoundaryInside(b, a);
}

double SegmentDistance(Vector3 a, Vector3 b, Vector3 p) {
  double dx = b.x - a.x, dy = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
  double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(px - t * dx, py - t * dy);
}

// The cut only touches the shape somewhere: a vertex of one lies within a grid step of the
// other's boundary.
bool OnlyTouchesSomewhere(const std::vector<Contour>& shape, const Contour& cut) {
  for (const Contour& c : shape) {
    for (size_t i = 0; i < c.size(); ++i) {
      for (size_t j = 0; j < cut.size(); ++j) {
        if (SegmentDistance(cut[j], cut[(j + 1) % cut.size()], c[i]) < contour::EPS) return true;
        if (SegmentDistance(c[i], c[(i + 1) % c.size()], cut[j]) < contour::EPS) return true;
      }
    }
  }
  return false;
}

int Orient(Vector3 p, Vector3 q, Vector3 r) {
  double v = (double(q.x) - p.x) * (double(r.y) - p.y) - (double(q.y) - p.y) * (double(r.x) - p.x);
  return (v > 1e-12) - (v < -1e-12);
}

bool SegmentsMeet(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
  int o1 = Orient(a, b, c), o2 = Orient(a, b, d), o3 = Orient(c, d, a), o4 = Orient(c, d, b);
  if (o1 * o2 < 0 && o3 * o4 < 0) return true;
  auto within = [](Vector3 p, Vector3 q, Vector3 r) {
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  return (o1 == 0 && within(a, b, c)) || (o2 == 0 && within(a, b, d)) || (o3 == 0 && within(c, d, a)) ||
         (o4 == 0 && within(c, d, b));
}

bool IsSimple(const Contour& c) {
  const size_t n = c.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;
      if (SegmentsMeet(c[i], c[(i + 1) % n], c[j], c[(j + 1) % n])) return false;
    }
  }
  return true;
}

}  // namespace

TEST(RandomDigs, AreaDropsByTheOverlapAndContoursStaySimple) {
  std::mt19937 rng(20261223u);
  std::uniform_real_distribution<float> along(-1.0f, 1.0f), radius(0.05f, 0.3f);
  const Vector2 half(0.76f, 0.76f);  // one piece of a sand grid
  int cuts = 0;
  std::vector<std::string> touches;
  for (int piece = 0; piece < 40; ++piece) {
    ContourShape s;
    s.SetRectangle(half);
    for (int dig = 0; dig < 200 && !s.points.empty(); ++dig) {
      Vector2 p1(contour::Round(along(rng)), contour::Round(along(rng)));
      Vector2 p2 = p1;
      if (rng() % 3 != 0)
        p2 = Vector2(contour::Round(p1.x + along(rng) * 0.5f), contour::Round(p1.y + along(rng) * 0.5f));
      const float R = radius(rng);
      const Vector2 lo(std::min(p1.x, p2.x) - R, std::min(p1.y, p2.y) - R);
      const Vector2 hi(std::max(p1.x, p2.x) + R, std::max(p1.y, p2.y) + R);
      if (!s.BoxMeets(lo, hi)) continue;

      const Contour cut = contour::MakeCapsuleContour(p1, p2, R, s.Z);
      const double cutArea = std::fabs(contour::SignedArea2(cut)) * 0.5;
      double overlap = 0;
      for (const Contour& c : s.points) overlap += OverlapArea(c, cut);
      const double before = s.Area();
      const bool touching = OnlyTouchesSomewhere(s.points, cut);
      s.CutCapsule(p1, p2, R);
      ++cuts;

      std::ostringstream where;
      where << "piece " << piece << " dig " << dig << " capsule (" << p1.x << ", " << p1.y << ") - (" << p2.x << ", "
            << p2.y << ") R " << R;
      const double error = std::fabs(before - overlap - s.Area());
      bool simple = true;
      for (const Contour& c : s.points) simple = simple && IsSimple(c);
      if (touching) {
        // Named exception: where the cut only touches an edge the tolerance rules decide the
        // outcome; such a piece starts over so that the check goes on from a clean state.
        if (error > 0.01 * cutArea || !simple) {
          touches.push_back(where.str());
          s.SetRectangle(half);
        }
        continue;
      }
      ASSERT_LE(error, 0.01 * cutArea) << where.str();
      ASSERT_TRUE(simple) << where.str();
    }
  }
  EXPECT_GT(cuts, 3000);
  // Touching digs are rare; list them so a change in how often they break shows.
  for (const std::string& t : touches) std::printf("touching cut broke the piece: %s\n", t.c_str());
  EXPECT_LE(touches.size(), 5u);
}
