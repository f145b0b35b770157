#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "games/BathroomRunGame/sight/CoveredAngles.h"

using BathroomRunGame::CoveredAngles;
using engine::Vector2;

namespace {

using Lanes = CoveredAngles::Lanes;

// Every kind of lanes this processor can run, the plain steps first.
std::vector<Lanes> KindsHere() {
  std::vector<Lanes> kinds{Lanes::NONE};
  if (CoveredAngles::Widest() >= Lanes::AVX2) kinds.push_back(Lanes::AVX2);
  if (CoveredAngles::Widest() >= Lanes::AVX512) kinds.push_back(Lanes::AVX512);
  return kinds;
}

// Puts the widest lanes back whatever a test did.
struct LanesGuard {
  ~LanesGuard() { CoveredAngles::Use(CoveredAngles::Widest()); }
};

// CoverSpan by the counted steps alone: the reference.
bool CountedSpan(CoveredAngles& covered, std::vector<CoveredAngles::Report>& reports, float a0, float a1, int index) {
  const float lo = std::min(a0, a1), hi = std::max(a0, a1);
  auto cover = [&](float from, float to) {
    const size_t base = reports.size();
    reports.resize(base + 2 * covered.Count() + 4);
    int count = static_cast<int>(base);
    const bool full = covered.CoverCounted(reports.data(), count, from, to, index);
    reports.resize(count);
    return full;
  };
  if (hi - lo <= 180.0f) return cover(lo, hi);
  return cover(0.0f, lo) || cover(hi, 360.0f);
}

// An angle on a coarse grid (so ends touch and repeat) or anywhere.
float Angle(std::mt19937& rng) {
  std::uniform_real_distribution<float> turn(0.0f, 360.0f);
  std::uniform_int_distribution<int> grid(0, 48);
  return rng() % 2 ? grid(rng) * 7.5f : turn(rng);
}

}  // namespace

TEST(CoveredAngles, EveryKindOfLanesCoversAsTheCountedSteps) {
  LanesGuard guard;
  for (Lanes kind : KindsHere()) {
    CoveredAngles::Use(kind);
    std::mt19937 rng(11);
    for (int walk = 0; walk < 400; ++walk) {
      CoveredAngles covered, reference;
      covered.Reserve(400);
      reference.Reserve(400);
      std::vector<CoveredAngles::Report> reports(3 * 400), expected;
      int reportCount = 0;
      // Narrow spans in some walks, so the list grows past the lanes and shrinks back, or stays
      // near their end.
      const float width = walk % 3 == 0 ? 3.0f : (walk % 3 == 1 ? 20.0f : 400.0f);
      bool full = false;
      for (int batch = 0; batch < 12 && !full; ++batch) {
        const int count = 1 + static_cast<int>(rng() % 16);
        std::vector<float> angles;
        std::vector<int> indices;
        for (int i = 0; i < count; ++i) {
          const float a = Angle(rng);
          const float b =
              rng() % 8 == 0 ? a : std::fmod(a + std::uniform_real_distribution<float>(0, width)(rng), 360.0f);
          angles.insert(angles.end(), {a, b});
          indices.push_back(batch * 100 + i);
        }
        full = covered.CoverSpans(reports.data(), reportCount, angles.data(), indices.data(), count);
        bool expectedFull = false;
        for (int i = 0; i < count && !expectedFull; ++i)
          expectedFull = CountedSpan(reference, expected, angles[2 * i], angles[2 * i + 1], indices[i]);
        ASSERT_EQ(full, expectedFull) << "walk " << walk << " batch " << batch;
        ASSERT_EQ(std::vector<CoveredAngles::Report>(reports.begin(), reports.begin() + reportCount), expected)
            << "walk " << walk << " batch " << batch << " lanes " << static_cast<int>(kind);
        std::vector<Vector2> list, expectedList;
        covered.CopyTo(list);
        reference.CopyTo(expectedList);
        ASSERT_EQ(list, expectedList) << "walk " << walk << " batch " << batch;
      }
    }
  }
}

TEST(CoveredAngles, RoughTestAgreesAcrossLanes) {
  LanesGuard guard;
  std::mt19937 rng(5);
  for (int round = 0; round < 300; ++round) {
    // A list of up to 24 intervals, and 32 pieces on or near their ends, some of them NaN or wider
    // than a half-turn.
    std::vector<float> ends;
    const int intervals = static_cast<int>(rng() % 25);
    for (int i = 0; i < 2 * intervals; ++i) ends.push_back(Angle(rng));
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    if (ends.size() % 2) ends.pop_back();
    std::vector<Vector2> list;
    for (size_t i = 0; i + 1 < ends.size(); i += 2) list.emplace_back(ends[i], ends[i + 1]);
    std::vector<float> rough(64);
    for (float& r : rough) {
      const float near = ends.empty() ? Angle(rng) : ends[rng() % ends.size()];
      const int pick = static_cast<int>(rng() % 3);
      r = pick == 0 ? near
                    : (pick == 1 ? near + std::uniform_real_distribution<float>(-0.05f, 0.05f)(rng) : Angle(rng));
    }
    rough[2 * (rng() % 32)] = NAN;
    const int count = 1 + static_cast<int>(rng() % 32);
    // With no margin, ends exactly on an interval's ends test the closed comparisons.
    const float margin = round % 2 ? 0.0f : 0.02f;
    unsigned expected = 0;
    for (Lanes kind : KindsHere()) {
      CoveredAngles::Use(kind);
      CoveredAngles covered;
      covered.Assign(list);
      const unsigned held = covered.RoughlyHeld(rough.data(), count, margin);
      if (kind == Lanes::NONE) {
        expected = held;
        // The plain steps themselves, piece by piece.
        for (int i = 0; i < count; ++i) {
          const float lo = std::min(rough[2 * i], rough[2 * i + 1]) - margin;
          const float hi = std::max(rough[2 * i], rough[2 * i + 1]) + margin;
          EXPECT_EQ((held >> i) & 1u, static_cast<unsigned>(hi - lo < 180.0f && covered.Holds(lo, hi)))
              << "round " << round << " piece " << i;
        }
      }
      EXPECT_EQ(held, expected) << "round " << round << " lanes " << static_cast<int>(kind);
    }
  }
}
