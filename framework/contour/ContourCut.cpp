/*
 * Builds clockwise cut outlines and subtracts them from a shape's counter-clockwise contours. A
 * cut becomes a contour at the shape's depth and goes to the end of the list, where ReContours
 * expects it. Afterwards the contours are turned counter-clockwise again and the stored bounds
 * renewed, ready for the next cut. The cut methods do not test the box themselves; callers ask
 * BoxMeets first.
 */
#include "framework/contour/ContourCut.h"

#include <algorithm>
#include <cmath>

namespace contour {
namespace {

constexpr double DEG = 3.14159265358979323846 / 180.0;

Vector3 OnCircle(Vector2 c, float R, int degrees, float z) {
  double a = degrees * DEG;
  return Vector3(Round(static_cast<float>(c.x + R * std::cos(a))), Round(static_cast<float>(c.y + R * std::sin(a))), z);
}

// One correction is enough, as capsule angles run from -90 to 630; 360 itself stays 360.
int InRange(int a) { return a < 0 ? a + 360 : (a > 360 ? a - 360 : a); }

// Half a circle from angle s: its own start angle first, then the 15-degree grid up to e.
void AddHalfCircle(Contour& out, Vector2 c, float R, int s, float z) {
  // For s = 100, e drops from 280 to 270 and g becomes 105, giving 100, 105, 120 and so on to 270.
  // The point at 280 is the other half's own start.
  int e = s + 180, g = s;
  if (s % 15 != 0) {
    e = e / 15 * 15;
    g = (s + 15) / 15 * 15;
  }
  s = InRange(s);
  e = InRange(e);
  g = InRange(g);
  if (s != g) out.push_back(OnCircle(c, R, s, z));
  if (g < e) {
    for (int a = g; a <= e; a += 15) out.push_back(OnCircle(c, R, a, z));
  } else {
    // The arc passes 0 degrees: s = 280 gives g = 285 and e = 90, so it runs 285 to 345, then 0 to
    // 90.
    for (int a = g; a < 360; a += 15) out.push_back(OnCircle(c, R, a, z));
    for (int a = 0; a <= e; a += 15) out.push_back(OnCircle(c, R, a, z));
  }
}

}  // namespace

void MakeClockwise(Contour& c) {
  if (!HasClockwise(c)) std::reverse(c.begin(), c.end());
}

Contour MakeCapsuleContour(Vector2 c1, Vector2 c2, float R, float z) {
  Contour out;
  if (Equals(c1, c2)) {
    for (int a = 0; a < 360; a += 18) out.push_back(OnCircle(c1, R, a, z));
  } else {
    // Whole degrees, since the half circles step in integers. With c2 straight to the right of c1,
    // a is 0: the first half covers 90 to 270 on the left, the second 270 to 90 on the right.
    int a = static_cast<int>(std::nearbyint(std::atan2(static_cast<double>(c2.y - c1.y), c2.x - c1.x) / DEG));
    AddHalfCircle(out, c1, R, a + 90, z);
    AddHalfCircle(out, c2, R, a + 270, z);
  }
  MakeClockwise(out);
  return out;
}

Contour MakeQuadContour(Vector2 a, Vector2 b, Vector2 c, Vector2 d, float z) {
  Contour out{Vector3(a.x, a.y, z), Vector3(b.x, b.y, z), Vector3(c.x, c.y, z), Vector3(d.x, d.y, z)};
  MakeClockwise(out);
  return out;
}

bool ContourBounds(const std::vector<Contour>& contours, float H, Vector3& min, Vector3& max) {
  bool any = false;
  for (const Contour& c : contours) {
    for (const Vector3& p : c) {
      // Both depths enter the minimum and the maximum, so a negative H works too.
      const Vector3 top(p.x, p.y, p.z + H);
      if (!any) {
        min = max = p;
        any = true;
      }
      min = Vector3::Min(min, Vector3::Min(p, top));
      max = Vector3::Max(max, Vector3::Max(p, top));
    }
  }
  return any;
}

void ContourShape::SetRectangle(Vector2 S) {
  points.assign(1, Contour{Vector3(Round(-S.x), Round(S.y), Z), Vector3(Round(-S.x), Round(-S.y), Z),
                           Vector3(Round(S.x), Round(-S.y), Z), Vector3(Round(S.x), Round(S.y), Z)});
  UpdateBounds();
}

void ContourShape::UpdateBounds() { hasBounds = ContourBounds(points, H, boundsMin, boundsMax); }

bool ContourShape::BoxMeets(Vector2 mn, Vector2 mx) const {
  if (!hasBounds) return false;
  const Vector3 bmin = boundsMin, bmax = boundsMax;
  float z0 = Min(Z, Z + H), z1 = Max(Z, Z + H);
  return mn.x <= bmax.x && mx.x >= bmin.x && mn.y <= bmax.y && mx.y >= bmin.y && z0 <= bmax.z && z1 >= bmin.z;
}

bool ContourShape::Subtract(Contour cut) {
  points.push_back(std::move(cut));
  bool answer = ReContours(points, Z, scratch);
  for (Contour& c : points) {
    if (HasClockwise(c)) std::reverse(c.begin(), c.end());
  }
  UpdateBounds();
  return answer;
}

bool ContourShape::CutCapsule(Vector2 c1, Vector2 c2, float R) {
  if (points.empty()) return false;
  return Subtract(MakeCapsuleContour(c1, c2, R, Z));
}

bool ContourShape::CutQuad(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  if (points.empty() || Equals(a, b) || Equals(c, d)) return false;
  return Subtract(MakeQuadContour(a, b, c, d, Z));
}

double ContourShape::Area() const {
  double s = 0.0;
  for (const Contour& c : points) s += std::fabs(SignedArea2(c)) * 0.5;
  return s;
}

}  // namespace contour
