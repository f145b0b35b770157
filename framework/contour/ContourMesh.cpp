/*
 * Turns contours into a slab mesh with front faces, side walls, texture coordinates and normals.
 * BuildContourMesh first makes the contours counter-clockwise, on which the wall winding depends,
 * then stores the front vertices, adds walls with vertices of their own, and triangulates the
 * fronts. Since fronts and walls share no vertices, averaging the normals keeps the edge between
 * them sharp.
 */
#include "framework/contour/ContourMesh.h"

#include <algorithm>
#include <cmath>

#include "framework/contour/Triangulate.h"

namespace contour {

double CornerAngle(Vector3 prev, Vector3 at, Vector3 next) {
  double ux = prev.x - at.x, uy = prev.y - at.y, uz = prev.z - at.z;
  double vx = next.x - at.x, vy = next.y - at.y, vz = next.z - at.z;
  double denom = std::sqrt((ux * ux + uy * uy + uz * uz) * (vx * vx + vy * vy + vz * vz));
  // A neighbour on top of the corner has no direction; the 0 makes AddWalls treat the corner as
  // sharp.
  if (denom < 1e-15) return 0.0;
  double c = std::clamp((ux * vx + uy * vy + uz * vz) / denom, -1.0, 1.0);
  // Rounded to a micro-degree so that a corner built as exactly 135 degrees reads as 135.
  return std::nearbyint(std::acos(c) * (180.0 / 3.14159265358979323846) * 1e6) * 1e-6;
}

void MakeCounterClockwise(std::vector<Contour>& contours) {
  for (Contour& c : contours) {
    if (HasClockwise(c)) std::reverse(c.begin(), c.end());
  }
}

namespace {

struct Pair {
  uint32_t bottom, top;
};

Pair AddPair(ContourMeshData& out, Vector3 q, float H) {
  Pair p{static_cast<uint32_t>(out.vertices.size()), static_cast<uint32_t>(out.vertices.size() + 1)};
  out.vertices.push_back(q);
  out.vertices.push_back(Vector3(q.x, q.y, q.z + H));
  return p;
}

// With a counter-clockwise contour and positive H, this vertex order makes the cross product of
// the edges point out of the shape.
void Join(ContourMeshData& out, Pair a, Pair b) {
  out.triangles.insert(out.triangles.end(), {a.bottom, b.top, a.top, a.bottom, b.bottom, b.top});
}

// Pass b lays a pair at corner b - 1. A smooth corner shares one pair between its two walls; a
// sharp one gets a second pair, so normals are not averaged across it. A square therefore takes 8
// pairs, a 24-point circle with 165-degree corners only 24.
void AddWalls(ContourMeshData& out, const Contour& P, float H) {
  const int n = static_cast<int>(P.size());
  if (n == 0) return;
  auto at = [&](int i) { return P[(i % n + n) % n]; };
  auto sharp = [&](int i) { return CornerAngle(at(i - 1), at(i), at(i + 1)) <= SHARP_CORNER_DEGREES; };
  Pair first{}, last{};
  for (int b = 0; b < n; ++b) {
    Pair p = AddPair(out, at(b - 1), H);
    if (b == 0) {
      first = p;
    } else if (!sharp(b - 1)) {
      Join(out, last, p);
    }
    last = p;
    if (sharp(b)) {
      Pair q = AddPair(out, at(b), H);
      Join(out, p, q);
      last = q;
    }
    // The ring closes on the pair from the first pass, which stands at the last corner.
    if (b == n - 1) Join(out, last, first);
  }
}

}  // namespace

void BuildContourMesh(std::vector<Contour>& contours, float H, Vector2 objectPos, Vector2 sizeReal,
                      ContourMeshData& out) {
  out.vertices.clear();
  out.triangles.clear();
  out.uv.clear();
  out.normals.clear();
  out.contoursPath.clear();

  MakeCounterClockwise(contours);
  for (const Contour& c : contours) {
    std::vector<int> path;
    path.reserve(c.size());
    for (const Vector3& p : c) {
      path.push_back(static_cast<int>(out.vertices.size()));
      out.vertices.push_back(p);
    }
    out.contoursPath.push_back(std::move(path));
  }
  for (const Contour& c : contours) AddWalls(out, c, H);
  for (const std::vector<int>& path : out.contoursPath) Triangulate(out.vertices, path, out.triangles);

  out.uv.reserve(out.vertices.size());
  for (const Vector3& v : out.vertices) {
    out.uv.push_back(Vector2((objectPos.x + v.x) / sizeReal.x, (objectPos.y + v.y) / sizeReal.y));
  }
  out.normals.assign(out.vertices.size(), Vector3());
  for (size_t t = 0; t + 2 < out.triangles.size(); t += 3) {
    uint32_t ia = out.triangles[t], ib = out.triangles[t + 1], ic = out.triangles[t + 2];
    Vector3 a = out.vertices[ia];
    Vector3 n = Vector3::Cross(out.vertices[ib] - a, out.vertices[ic] - a).normalized();
    // Each triangle adds a unit normal, so its area carries no weight in the average.
    out.normals[ia] += n;
    out.normals[ib] += n;
    out.normals[ic] += n;
  }
  for (Vector3& n : out.normals) n = n.normalized();
}

}  // namespace contour
