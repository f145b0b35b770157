/*
 * Sizes all three output arrays up front, then fills them point by point, joining each point's
 * vertex pair to the next pair with two triangles.
 */
#include "framework/paths/RoadMesh.h"

#include <cmath>

using engine::Vector2;
using engine::Vector3;

void BuildRoadMesh(const std::vector<Vector2>& points, bool isClosed, float roadWidth, RoadMeshData& out) {
  const int n = static_cast<int>(points.size());
  out.vertices.assign(static_cast<size_t>(2 * n), Vector3());
  out.uv.assign(static_cast<size_t>(2 * n), Vector2());
  out.triangles.assign(static_cast<size_t>(n == 0 ? 0 : (isClosed ? 6 * n : 6 * (n - 1))), 0);
  const uint32_t m = static_cast<uint32_t>(2 * n);
  for (int i = 0; i < n; ++i) {
    Vector2 forward;
    // Inner points add the steps from and to both neighbours, so the road's sides turn evenly at
    // bends; the ends of an open path have one step only.
    if (i < n - 1 || isClosed) forward += points[(i + 1) % n] - points[i];
    if (i > 0 || isClosed) forward += points[i] - points[(i - 1 + n) % n];
    forward.Normalize();
    const Vector2 left(-forward.y, forward.x);
    out.vertices[2 * i] = Vector3(points[i] + left * roadWidth * 0.5f);
    out.vertices[2 * i + 1] = Vector3(points[i] - left * roadWidth * 0.5f);
    // With five points v runs 0, 0.5, 1, 0.5, 0.
    const float v = n > 1 ? 1.0f - std::fabs(2.0f * static_cast<float>(i) / static_cast<float>(n - 1) - 1.0f) : 0.0f;
    out.uv[2 * i] = Vector2(0, v);
    out.uv[2 * i + 1] = Vector2(1, v);
    if (i < n - 1 || isClosed) {
      const uint32_t a = static_cast<uint32_t>(2 * i);
      uint32_t* t = &out.triangles[static_cast<size_t>(6 * i)];
      t[0] = a;
      // The remainder matters on a closed path: with 4 points, m is 8 and the last quad (a = 6)
      // joins back to vertices 0 and 1.
      t[1] = (a + 2) % m;
      t[2] = a + 1;
      t[3] = a + 1;
      t[4] = (a + 2) % m;
      t[5] = (a + 3) % m;
    }
  }
}
