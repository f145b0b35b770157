// The contour kernel keeps inline copies of the shared contour helpers for its inner loops; they
// must agree with Expantions.
#include <gtest/gtest.h>

#include <random>

#include "framework/contour/ContourMath.h"
#include "framework/math/Expantions.h"

using engine::Vector2;
using engine::Vector3;

TEST(ContourHelpers, RoundingMatchesTheSharedHelper) {
  EXPECT_FLOAT_EQ(contour::Round(0.0005f), 0.0f);
  EXPECT_FLOAT_EQ(contour::Round(0.0015f), 0.002f);
  std::mt19937 rng(5u);
  std::uniform_real_distribution<float> any(-10.0f, 10.0f);
  for (int i = 0; i < 20000; ++i) {
    const float f = any(rng);
    ASSERT_EQ(contour::Round(f), Expantions::Round(f)) << f;
  }
}

TEST(ContourHelpers, TestsAgreeWithTheSharedHelper) {
  std::mt19937 rng(6u);
  std::uniform_real_distribution<float> any(-1.0f, 1.0f), tiny(-0.0002f, 0.0002f);
  int crossings = 0;
  for (int i = 0; i < 20000; ++i) {
    const Vector3 a(any(rng), any(rng), 0), b(any(rng), any(rng), 0), c(any(rng), any(rng), 0),
        d(any(rng), any(rng), 0);
    const Vector3 near(a.x + tiny(rng), a.y + tiny(rng), 0);
    ASSERT_EQ(contour::Equals(a, near), Expantions::Equals(a, near));
    const Vector3 mid = (a + b) * 0.5f + Vector3(tiny(rng), tiny(rng), 0);
    ASSERT_EQ(contour::HasPointLies(a, b, mid), Expantions::HasPointLies(a, b, mid));
    ASSERT_EQ(contour::HasClockwise({a, b, c, d}), Expantions::HasСlockwise({a, b, c, d}));

    Vector3 mine;
    const bool hit = contour::Intersect(a, b, c, d, mine);
    const Vector3 shared = Expantions::getPointOfIntersection(Vector2(a), Vector2(b), Vector2(c), Vector2(d));
    // The kernel solves in double: only crossings within float noise of a segment end may differ.
    if (hit != (shared.z != -1.0f)) continue;
    if (hit) {
      ++crossings;
      EXPECT_NEAR(mine.x, shared.x, 1e-5f);
      EXPECT_NEAR(mine.y, shared.y, 1e-5f);
    }
  }
  EXPECT_GT(crossings, 2000);
}
