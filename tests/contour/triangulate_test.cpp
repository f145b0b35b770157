#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "framework/contour/Triangulate.h"

using engine::Vector3;

namespace {

using Tri = std::array<std::pair<float, float>, 3>;

// Triangles as point triples, each rotated to start at its smallest point, so that two
// triangulations of the same outline compare equal whatever the index order.
std::set<Tri> AsPointTriangles(const std::vector<Vector3>& v, const std::vector<uint32_t>& t) {
  std::set<Tri> out;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    Tri tri{{{v[t[i]].x, v[t[i]].y}, {v[t[i + 1]].x, v[t[i + 1]].y}, {v[t[i + 2]].x, v[t[i + 2]].y}}};
    std::rotate(tri.begin(), std::min_element(tri.begin(), tri.end()), tri.end());
    out.insert(tri);
  }
  return out;
}

double TriangleArea(const std::vector<Vector3>& v, const std::vector<uint32_t>& t) {
  double s = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
    s += 0.5 * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
  }
  return s;
}

std::vector<int> Iota(size_t n) {
  std::vector<int> idx(n);
  for (size_t i = 0; i < n; ++i) idx[i] = static_cast<int>(i);
  return idx;
}

}  // namespace

TEST(Triangulate, FewerThanThreeIndicesGiveNothing) {
  std::vector<Vector3> v{{0, 0, 0}, {1, 0, 0}};
  std::vector<uint32_t> out;
  contour::Triangulate(v, Iota(2), out);
  EXPECT_TRUE(out.empty());
}

TEST(Triangulate, ConcaveOutlineIsCoveredExactlyAndWoundClockwise) {
  // An L shape of area 3: n - 2 triangles, together covering the outline once.
  std::vector<Vector3> v{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
  std::vector<uint32_t> out;
  contour::Triangulate(v, Iota(v.size()), out);
  ASSERT_EQ(out.size(), 3u * 4u);
  // The reversed list winds clockwise in x-right, y-up: front-facing for a camera looking along +z.
  EXPECT_NEAR(TriangleArea(v, out), -3.0, 1e-6);
}

TEST(Triangulate, ClockwiseTwinGivesTheSameTriangles) {
  std::vector<Vector3> ccw{{0, 0, 0}, {3, 0, 0}, {3, 2, 0}, {2, 1, 0}, {1, 2, 0}, {0, 1.5f, 0}};
  std::vector<Vector3> cw(ccw.rbegin(), ccw.rend());
  std::vector<uint32_t> a, b;
  contour::Triangulate(ccw, Iota(ccw.size()), a);
  contour::Triangulate(cw, Iota(cw.size()), b);
  EXPECT_EQ(AsPointTriangles(ccw, a), AsPointTriangles(cw, b));
  EXPECT_EQ(a.size(), 12u);
}

TEST(Triangulate, IndicesReferToTheSharedVertexList) {
  // The contour's vertices sit after another contour's in the shared list.
  std::vector<Vector3> v{{9, 9, 0}, {9, 8, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  std::vector<uint32_t> out{7, 7, 7};
  contour::Triangulate(v, {2, 3, 4}, out);
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(std::set<uint32_t>(out.begin() + 3, out.end()), (std::set<uint32_t>{2, 3, 4}));
}
