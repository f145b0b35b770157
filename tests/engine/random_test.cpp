/*
 * Checks the random source against fixed sequences, hand-picked states and statistics. The tests
 * use RandomSource objects, which carry their own state, and the static Random functions, which
 * share one state set by InitState or SetState. A draw moves the state on, so a test that wants
 * the same draw again has to put the state back first. The statistical checks start from fixed
 * seeds, so they see the same numbers on each run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "platform/engine/Random.h"

namespace engine {
namespace {

// States whose next draw is the largest and the smallest the generator can give.
constexpr RandomState TOP_DRAW{0x07e07ff03fffe000ull, 0};
constexpr RandomState BOTTOM_DRAW{1, 0};

TEST(Random, TheSequenceForASeedIsFixed) {
  // Reference values of xorshift128+ seeded through splitmix64, computed independently.
  RandomSource a(42);
  const std::uint64_t expected[] = {0xaf1f56fc41a4d2d2ull, 0xbd496f01ee605cebull, 0x8c8b2271e69fdbf6ull,
                                    0x5438402ac6921e50ull};
  for (const std::uint64_t e : expected) EXPECT_EQ(a.NextBits(), e);
  RandomSource negative(-7);
  EXPECT_EQ(negative.NextBits(), 0x9f3ff785c728835eull);

  Random::InitState(9);
  std::vector<float> first;
  for (int i = 0; i < 5; ++i) first.push_back(Random::Range(-3.0f, 3.0f) + static_cast<float>(Random::Range(0, 100)));
  // Saved before next is drawn, so restoring this state has to give that same value again.
  const RandomState saved = Random::GetState();
  const float next = Random::value();
  Random::InitState(9);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Random::Range(-3.0f, 3.0f) + static_cast<float>(Random::Range(0, 100)), first[i]);
  Random::SetState(saved);
  EXPECT_EQ(Random::value(), next);
  Random::InitState(10);
  EXPECT_NE(Random::Range(-3.0f, 3.0f) + static_cast<float>(Random::Range(0, 100)), first[0]);
}

TEST(Random, IntegerRangesExcludeTheTopAndRealRangesIncludeBothEnds) {
  struct Case {
    RandomState state;
    int intRange;     // Range(0, 10)
    float unit;       // value()
    float realRange;  // Range(2.5f, 7.25f)
  };
  const Case cases[] = {{TOP_DRAW, 9, 1.0f, 7.25f}, {BOTTOM_DRAW, 0, 0.0f, 2.5f}};
  for (const Case& c : cases) {
    RandomSource r;
    // The state is set again before each call because the draw after an extreme one is an ordinary
    // one.
    r.SetState(c.state);
    EXPECT_EQ(r.Range(0, 10), c.intRange);
    r.SetState(c.state);
    EXPECT_EQ(r.value(), c.unit);
    r.SetState(c.state);
    EXPECT_EQ(r.Range(2.5f, 7.25f), c.realRange);
    r.SetState(c.state);
    EXPECT_EQ(r.Range(7.25f, 2.5f), c.realRange == 2.5f ? 7.25f : 2.5f);  // ends in either order
  }
  RandomSource top;
  top.SetState(TOP_DRAW);
  // The span here is 2^32 - 1, which does not fit in an int, so the range arithmetic must not be
  // done in plain int.
  EXPECT_EQ(top.Range(INT_MIN, INT_MAX), INT_MAX - 1);
}

TEST(Random, RangesStayInsideAndCoverTheirValues) {
  RandomSource r(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(r.Range(-2, 2));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
  EXPECT_EQ(r.Range(5, 5), 5);
  // An empty or reversed integer range gives back its first argument.
  EXPECT_EQ(r.Range(5, 4), 5);
  EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);

  int counts[4] = {};
  double sum = 0.0;
  const int n = 100000;
  for (int i = 0; i < n; ++i) {
    ++counts[r.Range(0, 4)];
    const float v = r.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
  }
  // Each value is expected 25000 times with a standard deviation near 137, so a margin of 1000
  // leaves ample room.
  for (const int c : counts) EXPECT_NEAR(c, n / 4, n / 100);
  EXPECT_NEAR(sum / n, 0.5, 0.01);
}

TEST(Random, PointsInsideAndOnTheUnitShapes) {
  RandomSource r(3);
  Vector3 mean;
  for (int i = 0; i < 5000; ++i) {
    const Vector3 inside = r.insideUnitSphere();
    ASSERT_LE(inside.sqrMagnitude(), 1.0f);
    mean += inside;
    const Vector2 circle = r.insideUnitCircle();
    ASSERT_LE(circle.x * circle.x + circle.y * circle.y, 1.0f);
    ASSERT_NEAR(r.onUnitSphere().magnitude(), 1.0f, 1e-5f);
    const Quaternion q = r.rotation();
    ASSERT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-4f);
  }
  // Evenly spread points average out close to the centre; a lean to one side would lengthen this
  // mean.
  EXPECT_LT((mean / 5000.0f).magnitude(), 0.05f);
}

}  // namespace
}  // namespace engine
