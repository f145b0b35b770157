/*
 * Cuts a polygon into triangles by clipping ears: a counter-clockwise corner whose triangle holds
 * no other remaining vertex is emitted and its middle vertex dropped. Triangulate first puts the
 * indices in counter-clockwise order, because IsEar and InsideTriangle rely on it, and finally
 * reverses what it appended, so the triangles come out clockwise.
 */
#include "framework/contour/Triangulate.h"

#include <algorithm>
#include <limits>

namespace contour {
namespace {

using engine::Vector3;

// On the inner side of, or on, all three edges of the counter-clockwise triangle a, b, c.
bool InsideTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 p) {
  // Here abx, aby runs from b to c, bcx, bcy from c to a, and cax, cay from a to b.
  float abx = c.x - b.x, aby = c.y - b.y;
  float bcx = a.x - c.x, bcy = a.y - c.y;
  float cax = b.x - a.x, cay = b.y - a.y;
  float sa = abx * (p.y - b.y) - aby * (p.x - b.x);
  float sb = bcx * (p.y - c.y) - bcy * (p.x - c.x);
  float sc = cax * (p.y - a.y) - cay * (p.x - a.x);
  return sa >= 0.0f && sb >= 0.0f && sc >= 0.0f;
}

bool IsEar(const std::vector<Vector3>& vertices, const std::vector<int>& work, int nv, int u, int v, int w) {
  Vector3 a = vertices[work[u]], b = vertices[work[v]], c = vertices[work[w]];
  // Twice the signed area; a flat or clockwise corner is no ear.
  if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < std::numeric_limits<float>::denorm_min()) {
    return false;
  }
  for (int p = 0; p < nv; ++p) {
    if (p == u || p == v || p == w) continue;
    if (InsideTriangle(a, b, c, vertices[work[p]])) return false;
  }
  return true;
}

}  // namespace

void Triangulate(const std::vector<Vector3>& vertices, const std::vector<int>& indices, std::vector<uint32_t>& out) {
  const int n = static_cast<int>(indices.size());
  if (n < 3) return;
  float area = 0.0f;
  for (int p = n - 1, q = 0; q < n; p = q++) {
    Vector3 a = vertices[indices[p]], b = vertices[indices[q]];
    area += a.x * b.y - b.x * a.y;
  }
  std::vector<int> work(n);
  for (int i = 0; i < n; ++i) work[i] = area * 0.5f > 0.0f ? indices[i] : indices[n - 1 - i];

  const size_t first = out.size();
  int nv = n;
  // Allows two laps without an ear; each clip renews the allowance.
  int tries = 2 * nv;
  for (int v = nv - 1; nv > 2;) {
    if (tries-- <= 0) break;  // no ear left: a self-touching outline keeps what it has
    int u = v < nv ? v : 0;
    v = u + 1 < nv ? u + 1 : 0;
    int w = v + 1 < nv ? v + 1 : 0;
    if (IsEar(vertices, work, nv, u, v, w)) {
      out.push_back(static_cast<uint32_t>(work[u]));
      out.push_back(static_cast<uint32_t>(work[v]));
      out.push_back(static_cast<uint32_t>(work[w]));
      work.erase(work.begin() + v);
      --nv;
      tries = 2 * nv;
    }
  }
  // A counter-clockwise square 0, 1, 2, 3 gives 3 0 1 and 1 2 3, reversed to 3 2 1 and 1 0 3;
  // earlier contents of out stay untouched.
  std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

}  // namespace contour
