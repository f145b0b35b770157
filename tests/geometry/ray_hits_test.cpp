#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "framework/math/MathUtils.h"
#include "games/BathroomRunGame/sight/RayHits.h"

using BathroomRunGame::RayHits;
using engine::Vector2;

TEST(RayHits, EveryHitIsTheLibrarysBitForBit) {
  // Rays at random and walls at random, some parallel to their ray and some nearly so (the
  // library's other way), in batches whose last group of four is short.
  std::mt19937 rng(3u);
  std::uniform_real_distribution<float> coord(-50.0f, 50.0f), turn(0.0f, 6.2831853f);
  RayHits hits;
  int mismatches = 0;
  for (int batch = 0; batch < 2000; ++batch) {
    const int n = 1 + static_cast<int>(rng() % 37);
    const Vector2 p(coord(rng), coord(rng));
    std::vector<Vector2> rays, from, to;
    hits.Resize(n);
    for (int i = 0; i < n; ++i) {
      const float a = turn(rng);
      const Vector2 r(std::cos(a), std::sin(a));
      const Vector2 p0(coord(rng), coord(rng));
      Vector2 p1(coord(rng), coord(rng));
      if (i % 5 == 0) p1 = p0 + r * coord(rng);                         // parallel
      if (i % 7 == 0) p1 = p0 + r * 3.0f + Vector2(-r.y, r.x) * 1e-6f;  // nearly parallel
      rays.push_back(r);
      from.push_back(p0);
      to.push_back(p1);
      hits.Set(i, r, p0, p1);
    }
    hits.Compute(p, n);
    for (int i = 0; i < n; ++i) {
      const Vector2 expected = MathUtils::RaySegmentIntersectionAlong(p, rays[i], from[i], to[i]);
      const Vector2 got = hits.Hit(i);
      if (std::memcmp(&got, &expected, sizeof got) != 0 && ++mismatches <= 5)
        ADD_FAILURE() << "batch " << batch << " ray " << i << ": (" << got.x << ", " << got.y << ") against ("
                      << expected.x << ", " << expected.y << ")";
    }
  }
  EXPECT_EQ(mismatches, 0);
}
