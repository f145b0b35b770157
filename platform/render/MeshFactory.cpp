/*
 * Builds vertex, texture coordinate and index lists for simple shapes and passes them to Finish,
 * which makes the mesh. Triangles are wound so that cross(second - first, third - first) points
 * out of the shape; a new shape must keep to this. Round shapes repeat their first column at the
 * end, because the seam needs u = 0 on one side and u = 1 on the other.
 */
#include "platform/render/MeshFactory.h"

#include <cmath>

namespace engine::MeshFactory {

namespace {
constexpr float TAU = 6.28318530718f;

std::shared_ptr<Mesh> Finish(std::vector<Vector3> v, std::vector<Vector2> uv, std::vector<uint32_t> t, bool smooth) {
  auto m = std::make_shared<Mesh>();
  m->SetVertices(std::move(v));
  m->SetUVs(std::move(uv));
  m->SetTriangles(std::move(t));
  // Quad and Box pass false and set exact normals themselves afterwards.
  if (smooth) m->RecalculateNormals();
  m->RecalculateBounds();
  return m;
}
}  // namespace

std::shared_ptr<Mesh> Quad(float w, float h) {
  float x = w * 0.5f, y = h * 0.5f;
  auto m = Finish({{-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                  {0, 2, 1, 0, 3, 2}, false);
  m->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  return m;
}

// Uses 24 vertices, four per face, since a corner shared by three faces needs three normals. In
// each row of the table the cross product of the two axes points against the normal, which is what
// lets one index pattern serve all six faces.
std::shared_ptr<Mesh> Box(Vector3 s) {
  Vector3 h = s * 0.5f;
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<uint32_t> t;
  std::vector<Vector3> n;
  // Each face: normal, then two axes spanning it.
  const Vector3 faces[6][3] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                               {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                               {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
  for (const auto& f : faces) {
    uint32_t base = static_cast<uint32_t>(v.size());
    for (int k = 0; k < 4; ++k) {
      // For k = 0 to 3, (a, b) runs (-1, -1), (1, -1), (1, 1), (-1, 1), once round the face. The
      // same numbers mapped to 0..1 give the texture coordinates.
      float a = (k == 1 || k == 2) ? 1.0f : -1.0f, b = k >= 2 ? 1.0f : -1.0f;
      Vector3 p = f[0] + f[1] * a + f[2] * b;
      v.push_back(Vector3::Scale(p, h));
      uv.push_back({(a + 1) * 0.5f, (b + 1) * 0.5f});
      n.push_back(f[0]);
    }
    t.insert(t.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
  auto m = Finish(std::move(v), std::move(uv), std::move(t), false);
  m->SetNormals(std::move(n));
  return m;
}

std::shared_ptr<Mesh> Cylinder(float r, float height, int seg, float bottom, bool smooth) {
  // A negative bottom radius, the default, means a straight cylinder; 0 is kept and gives a point.
  if (bottom < 0) bottom = r;
  seg = seg < 3 ? 3 : seg;
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<uint32_t> t;
  float y0 = -height * 0.5f, y1 = height * 0.5f;
  for (int i = 0; i <= seg; ++i) {
    float a = TAU * i / seg, c = std::cos(a), s = std::sin(a);
    v.push_back({c * bottom, y0, s * bottom});
    v.push_back({c * r, y1, s * r});
    uv.push_back({float(i) / seg, 0});
    uv.push_back({float(i) / seg, 1});
  }
  for (int i = 0; i < seg; ++i) {
    // Each column holds a bottom vertex and then a top one, so column i starts at 2i. For i = 1
    // the wall triangles are (2, 3, 5) and (2, 5, 4).
    uint32_t a = i * 2;
    t.insert(t.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
  // Caps as fans around their centres.
  for (int cap = 0; cap < 2; ++cap) {
    float y = cap ? y1 : y0, rad = cap ? r : bottom;
    // Caps have vertices of their own, because their texture coordinates trace a circle in the
    // image instead of the wall's strip.
    uint32_t centre = static_cast<uint32_t>(v.size());
    v.push_back({0, y, 0});
    uv.push_back({0.5f, 0.5f});
    for (int i = 0; i <= seg; ++i) {
      float a = TAU * i / seg;
      v.push_back({std::cos(a) * rad, y, std::sin(a) * rad});
      uv.push_back({0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
    }
    for (int i = 0; i < seg; ++i) {
      uint32_t a = centre + 1 + i;
      // The two caps face opposite ways, so their fans run in opposite order.
      if (cap)
        t.insert(t.end(), {centre, a + 1, a});
      else
        t.insert(t.end(), {centre, a, a + 1});
    }
  }
  return Finish(std::move(v), std::move(uv), std::move(t), smooth);
}

std::shared_ptr<Mesh> Sphere(float r, int seg, bool smooth) {
  seg = seg < 4 ? 4 : seg;
  int rings = seg / 2;
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<uint32_t> t;
  for (int j = 0; j <= rings; ++j) {
    // phi goes from 0 at the bottom pole to half a turn at the top one. With 24 segments there are
    // 12 rings, hence 13 rows of 25 vertices, 325 in all; each pole is a full row of coinciding
    // points.
    float phi = TAU * 0.5f * j / rings;
    for (int i = 0; i <= seg; ++i) {
      float th = TAU * i / seg;
      v.push_back({r * std::sin(phi) * std::cos(th), -r * std::cos(phi), r * std::sin(phi) * std::sin(th)});
      uv.push_back({float(i) / seg, float(j) / rings});
    }
  }
  for (int j = 0; j < rings; ++j)
    for (int i = 0; i < seg; ++i) {
      uint32_t a = j * (seg + 1) + i, b = a + seg + 1;
      t.insert(t.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
  return Finish(std::move(v), std::move(uv), std::move(t), smooth);
}

std::shared_ptr<Mesh> Torus(float radius, float tube, int seg, int sides, bool smooth) {
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<uint32_t> t;
  for (int i = 0; i <= seg; ++i) {
    float a = TAU * i / seg;
    for (int j = 0; j <= sides; ++j) {
      float b = TAU * j / sides;
      // Distance from the y axis: radius + tube on the outer edge, radius - tube on the inner.
      float rr = radius + tube * std::cos(b);
      v.push_back({rr * std::cos(a), tube * std::sin(b), rr * std::sin(a)});
      uv.push_back({float(i) / seg, float(j) / sides});
    }
  }
  for (int i = 0; i < seg; ++i)
    for (int j = 0; j < sides; ++j) {
      // Here a + 1 steps round the tube and b steps round the ring, the reverse of Sphere's
      // layout, so the index order differs to keep the faces outward.
      uint32_t a = i * (sides + 1) + j, b = a + sides + 1;
      t.insert(t.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
  return Finish(std::move(v), std::move(uv), std::move(t), smooth);
}

}  // namespace engine::MeshFactory
