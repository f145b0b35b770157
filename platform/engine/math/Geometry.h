/*
 * Small value types for areas, rays, planes and boxes, with the containment and intersection tests
 * between them. Rays and planes normalize their vectors on construction, which makes the distances
 * they return true lengths; code that assigns those public fields directly must keep unit length
 * itself. The box is stored as centre and half size, and its corners are computed on demand.
 */
#pragma once
// Rect, Ray, Ray2D, Plane and Bounds.
#include <utility>

#include "platform/engine/math/Vector3.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }
  // Width may be negative: x = 5 with width -3 spans 2 to 5.
  float xMin() const { return Mathf::Min(x, x + width); }
  float xMax() const { return Mathf::Max(x, x + width); }
  float yMin() const { return Mathf::Min(y, y + height); }
  float yMax() const { return Mathf::Max(y, y + height); }
  Vector2 position() const { return {x, y}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 min() const { return {xMin(), yMin()}; }
  Vector2 max() const { return {xMax(), yMax()}; }
  // Inclusive of the minimum edges, exclusive of the maximum ones.
  bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  bool Overlaps(const Rect& o) const {
    // Strict comparisons, so rectangles that merely share an edge do not overlap.
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  // Compares the stored fields exactly; the same area described with a negative size is not equal.
  friend bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};
  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Ray2D {
  Vector2 origin;
  Vector2 direction{1, 0};
  Ray2D() = default;
  Ray2D(Vector2 o, Vector2 d) : origin(o), direction(d.normalized()) {}
  Vector2 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
  Vector3 normal{0, 1, 0};
  float distance = 0.0f;  // signed distance of the origin along the normal
  Plane() = default;
  // `distance` is computed from the already normalized normal, which relies on `normal` being
  // declared first.
  Plane(Vector3 n, Vector3 point) : normal(n.normalized()), distance(-Vector3::Dot(normal, point)) {}
  Plane(Vector3 n, float d) : normal(n.normalized()), distance(d) {}
  // The order of the points picks the facing side: swapping b and c flips the normal.
  Plane(Vector3 a, Vector3 b, Vector3 c)
      : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}
  float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
  // A point exactly on the plane is not on the positive side.
  bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
  Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }
  // True when the ray hits the plane in front of its origin; `enter` is the distance along it
  // (negative when behind, 0 when parallel).
  bool Raycast(const Ray& ray, float& enter) const {
    float vdot = Vector3::Dot(ray.direction, normal);
    float ndot = -Vector3::Dot(ray.origin, normal) - distance;
    if (Mathf::Approximately(vdot, 0.0f)) {
      enter = 0.0f;
      return false;
    }
    // From (0, 10, 0) straight down to the plane y = 0, ndot is -10 and vdot is -1, so enter is
    // 10. A ray starting on the plane gets 0 and counts as a miss.
    enter = ndot / vdot;
    return enter > 0.0f;
  }
};

struct Bounds {
  Vector3 center;
  Vector3 extents;
  Bounds() = default;
  Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(Vector3 mn, Vector3 mx) {
    // The extents must be set first, since the centre is derived from them.
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
  }
  void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
  // Two opposite corners are enough because the box is axis-aligned.
  void Encapsulate(const Bounds& b) {
    Encapsulate(b.min());
    Encapsulate(b.max());
  }
  // `amount` is added to the full size, so Expand(2) moves each face out by 1.
  void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  bool Contains(Vector3 p) const {
    Vector3 a = min(), b = max();
    // Both ends are inclusive, unlike Rect::Contains; Intersects likewise accepts boxes that just
    // touch.
    return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
  }
  bool Intersects(const Bounds& o) const {
    Vector3 a = min(), b = max(), c = o.min(), d = o.max();
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
  }
  // Clamps per axis, so a point inside comes back unchanged.
  Vector3 ClosestPoint(Vector3 p) const { return Vector3::Max(min(), Vector3::Min(max(), p)); }
  // Slab test; `distance` is where the ray enters (0 when it starts inside).
  bool IntersectRay(const Ray& ray, float& distance) const {
    // Starting at 0 discards the part behind the origin; a box wholly behind gives a negative tmax
    // and misses.
    float tmin = 0.0f, tmax = Mathf::Infinity;
    Vector3 a = min(), b = max();
    for (int i = 0; i < 3; ++i) {
      float o = ray.origin[i], d = ray.direction[i];
      // A ray parallel to this pair of faces would divide by nearly zero; it can hit only if its
      // origin already lies between them.
      if (Mathf::Abs(d) < 1e-12f) {
        if (o < a[i] || o > b[i]) return false;
        continue;
      }
      float t1 = (a[i] - o) / d, t2 = (b[i] - o) / d;
      // A negative direction meets the far face first. For a box from -1 to 1 and a ray from z =
      // -5 along +z, t1 = 4 and t2 = 6, so the distance is 4.
      if (t1 > t2) std::swap(t1, t2);
      tmin = Mathf::Max(tmin, t1);
      tmax = Mathf::Min(tmax, t2);
      if (tmin > tmax) return false;
    }
    distance = tmin;
    return true;
  }
};

}  // namespace engine
