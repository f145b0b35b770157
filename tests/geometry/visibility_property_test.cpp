#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "SightCheck.h"
#include "framework/math/MathUtils.h"
#include "games/BathroomRunGame/sight/CoveredAngles.h"
#include "games/BathroomRunGame/sight/PlanAngle.h"
#include "games/BathroomRunGame/sight/VisibilityChecker.h"

using BathroomRunGame::VisibilityChecker;
using BathroomRunGame::VisibleArc;
using engine::Vector2;

namespace {

struct Obstacle {
  Vector2 center;
  float radius;
  std::vector<Vector2> outline;  // counter-clockwise, star-shaped around center
};

double SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + dx * t), p.y - (a.y + dy * t));
}

bool Inside(Vector2 p, const std::vector<Vector2>& poly) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      in = !in;
  }
  return in;
}

// Rooms of 8 to 40 units with up to 12 separate obstacles, some of them not convex.
struct RandomPlan {
  int width = 0, height = 0;
  std::vector<Obstacle> obstacles;

  explicit RandomPlan(std::mt19937& rng, int maxObstacles = 12, bool grid = false) {
    std::uniform_int_distribution<int> size(8, 40);
    width = size(rng);
    height = size(rng);
    const int wanted = std::uniform_int_distribution<int>(0, maxObstacles)(rng);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float maxRadius = std::min(width, height) / (maxObstacles > 12 ? 12.0f : 6.0f);
    for (int attempt = 0; attempt < 5 * maxObstacles && static_cast<int>(obstacles.size()) < wanted; ++attempt) {
      Obstacle o;
      o.radius = 0.3f + unit(rng) * (maxRadius - 0.3f);
      const float margin = o.radius + 0.05f;
      o.center = {margin + unit(rng) * (width - 2 * margin), margin + unit(rng) * (height - 2 * margin)};
      bool clear = true;
      for (const Obstacle& other : obstacles)
        clear = clear && Vector2::Distance(o.center, other.center) > o.radius + other.radius + 0.05f;
      if (!clear) continue;
      if (grid) {
        // Upright boxes on whole units: many walls share a line, so tree nodes hold several pieces.
        // Inside the obstacle's circle, so they stay apart.
        const float x0 = std::ceil(o.center.x - o.radius * 0.7f), y0 = std::ceil(o.center.y - o.radius * 0.7f);
        const float x1 = std::floor(o.center.x + o.radius * 0.7f), y1 = std::floor(o.center.y + o.radius * 0.7f);
        if (x1 <= x0 || y1 <= y0) continue;
        o.outline = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        obstacles.push_back(o);
        continue;
      }
      const int corners = std::uniform_int_distribution<int>(3, 7)(rng);
      const bool convex = unit(rng) < 0.5f;
      const float turn = unit(rng) * 6.2831853f;
      for (int k = 0; k < corners; ++k) {
        // Evenly spread directions with some jitter keep the outline simple and counter-clockwise.
        const float a = turn + 6.2831853f * (k + 0.4f * unit(rng)) / corners;
        const float r = o.radius * (convex ? 1.0f : 0.45f + 0.55f * unit(rng));
        o.outline.emplace_back(o.center.x + r * std::cos(a), o.center.y + r * std::sin(a));
      }
      obstacles.push_back(o);
    }
  }

  // A point of free floor at least 0.01 from every wall.
  Vector2 FreePoint(std::mt19937& rng) const {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    while (true) {
      const Vector2 p(0.01f + unit(rng) * (width - 0.02f), 0.01f + unit(rng) * (height - 0.02f));
      bool free = true;
      for (const Obstacle& o : obstacles) {
        if (!free) break;
        if (Inside(p, o.outline)) free = false;
        for (size_t i = 0; free && i < o.outline.size(); ++i)
          free = SegmentDistance(p, o.outline[i], o.outline[(i + 1) % o.outline.size()]) >= 0.01;
      }
      if (free) return p;
    }
  }
};

}  // namespace

TEST(VisibilityProperty, RandomPlansSeeTheNearestWallAllAround) {
  std::mt19937 rng(20241223u);
  constexpr int PLANS = 300;
  constexpr int VIEWERS_PER_PLAN = 2;
  int failures = 0;
  for (int plan = 0; plan < PLANS && failures < 5; ++plan) {
    const RandomPlan rp(rng);
    VisibilityChecker checker(static_cast<float>(rp.width), static_cast<float>(rp.height));
    for (const Obstacle& o : rp.obstacles) checker.AddPolygon(o.outline);
    checker.SetupFinalize();
    std::vector<VisibleArc> arcs;
    for (int v = 0; v < VIEWERS_PER_PLAN; ++v) {
      const Vector2 viewer = rp.FreePoint(rng);
      checker.GetVisibility(viewer, arcs);
      SCOPED_TRACE(testing::Message() << "plan " << plan << " (" << rp.width << " x " << rp.height << ", "
                                      << rp.obstacles.size() << " obstacles), viewer (" << viewer.x << ", " << viewer.y
                                      << ")");
      const auto covers = sightcheck::CoversFullTurn(arcs);
      const auto matches = sightcheck::MatchesNearestWalls(checker, viewer, arcs);
      EXPECT_TRUE(covers);
      EXPECT_TRUE(matches);
      failures += !covers || !matches;
    }
  }
}

// The walk that skips subtrees hidden behind covered angles and walls seen from behind reports
// exactly what the walk that visits every node reports, piece for piece and bit for bit: from free
// floor, from corners and walls of the obstacles (the walls at the viewer's feet), from inside
// obstacles and from outside the room.
namespace {

// Compares the fast walk with the plain one, report for report and bit for bit, on random plans.
void ExpectSkippingChangesNoReport(const char* lanes) {
  std::mt19937 rng(20261225u);
  constexpr int PLANS = 300;
  int mismatches = 0;
  for (int plan = 0; plan < PLANS && mismatches < 3; ++plan) {
    const RandomPlan rp(rng, plan % 2 == 0 ? 12 : 60, plan % 3 == 2);
    VisibilityChecker fast(static_cast<float>(rp.width), static_cast<float>(rp.height));
    VisibilityChecker plain(static_cast<float>(rp.width), static_cast<float>(rp.height));
    for (const Obstacle& o : rp.obstacles) {
      fast.AddPolygon(o.outline);
      plain.AddPolygon(o.outline);
    }
    fast.SetupFinalize();
    plain.SetupFinalize();
    plain.bspTree->skipCoveredSubtrees = false;

    std::vector<Vector2> viewers;
    for (int v = 0; v < 6; ++v) viewers.push_back(rp.FreePoint(rng));
    for (const Obstacle& o : rp.obstacles) {
      viewers.push_back(o.outline[0]);                                // on a corner
      viewers.push_back((o.outline[0] + o.outline[1]) * 0.5f);        // on a wall
      viewers.push_back(o.center);                                    // inside
      viewers.push_back({o.outline[0].x, o.center.y + o.radius * 1.5f});  // on a wall's line
      if (viewers.size() > 40) break;
    }
    viewers.push_back({0.0f, rp.height * 0.5f});   // on the room's wall
    viewers.push_back({-1.0f, rp.height * 0.5f});  // outside the room

    std::vector<VisibleArc> fastArcs, plainArcs;
    for (const Vector2 viewer : viewers) {
      fast.GetVisibility(viewer, fastArcs);
      plain.GetVisibility(viewer, plainArcs);
      bool same = fast.visibleSegments.size() == plain.visibleSegments.size() &&
                  fast.visibleAngles.size() == plain.visibleAngles.size() && fastArcs.size() == plainArcs.size();
      for (size_t i = 0; same && i < fast.visibleSegments.size(); ++i)
        same = fast.visibleSegments[i].first == plain.visibleSegments[i].first &&
               fast.visibleSegments[i].second == plain.visibleSegments[i].second;
      for (size_t i = 0; same && i < fast.visibleAngles.size(); ++i)
        same = fast.visibleAngles[i] == plain.visibleAngles[i];
      for (size_t i = 0; same && i < fastArcs.size(); ++i)
        same = fastArcs[i].angleRange == plainArcs[i].angleRange && fastArcs[i].leftPoint == plainArcs[i].leftPoint &&
               fastArcs[i].rightPoint == plainArcs[i].rightPoint;
      EXPECT_TRUE(same) << "plan " << plan << " (" << rp.width << " x " << rp.height << ", " << rp.obstacles.size()
                        << " obstacles), viewer (" << viewer.x << ", " << viewer.y << "): "
                        << fast.visibleSegments.size() << " reports skipping, " << plain.visibleSegments.size()
                        << " visiting every node, " << lanes << " lanes";
      mismatches += !same;
    }
  }
}

}  // namespace

TEST(VisibilityProperty, SkippingHiddenSubtreesChangesNoReport) {
  // With every kind of vector lanes the processor has for the covered angles, the plain steps too.
  using Lanes = BathroomRunGame::CoveredAngles::Lanes;
  const std::pair<Lanes, const char*> kinds[] = {
      {Lanes::AVX512, "AVX-512"}, {Lanes::AVX2, "AVX2"}, {Lanes::NONE, "no"}};
  for (const auto& [kind, name] : kinds) {
    if (kind > BathroomRunGame::CoveredAngles::Widest()) continue;
    BathroomRunGame::CoveredAngles::Use(kind);
    ExpectSkippingChangesNoReport(name);
  }
  BathroomRunGame::CoveredAngles::Use(BathroomRunGame::CoveredAngles::Widest());
}

// The walk's cheaper plan angle is the engine's own, bit for bit: along the axes, at signed zeros,
// at tiny and huge offsets and at random ones.
TEST(VisibilityProperty, RoughPlanAnglesStayWellInsideTheSkipMargin) {
  // The walk skips a piece when its rough angles, widened by the margin, lie within covered
  // angles: each rough angle must be far closer to the exact one than that, at every lane width.
  std::mt19937 rng(9u);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_int_distribution<int> scale(-12, 12);
  std::vector<float> xs, ys;
  for (int i = 0; i < 200000; ++i) {
    xs.push_back(std::ldexp(unit(rng), scale(rng)));
    ys.push_back(std::ldexp(unit(rng), scale(rng)));
  }
  std::vector<float> rough(xs.size());
  // Batches of 37 take the widest lanes the processor has first and end with one alone; batches of
  // eight and four take those lanes throughout.
  for (const size_t batch : {37u, 8u, 4u}) {
    for (size_t from = 0; from < xs.size(); from += batch) {
      const int n = static_cast<int>(std::min<size_t>(batch, xs.size() - from));
      BathroomRunGame::RoughPlanAngles(xs.data() + from, ys.data() + from, n, rough.data() + from);
    }
    float worst = 0.0f;
    for (size_t i = 0; i < xs.size(); ++i) {
      const float exact = BathroomRunGame::PlanAngleOf(xs[i], ys[i]);
      const float apart = std::fabs(rough[i] - exact);
      worst = std::max(worst, std::min(apart, 360.0f - apart));
    }
    EXPECT_LT(worst, 0.002f) << "batches of " << batch;
    EXPECT_LT(worst * 10.0f, BathroomRunGame::BSPTree::SKIP_ANGLE_MARGIN) << "batches of " << batch;
  }
}

TEST(VisibilityProperty, PlanAnglesMatchTheEngineBitForBit) {
  std::vector<Vector2> cases = {{1, 0},        {0, 1},         {-1, 0},       {0, -1},   {-0.0f, 1},
                                {-0.0f, -1},   {1, -0.0f},     {-1, -0.0f},   {1, 1},    {-1, -1},
                                {1e-30f, 1},   {1, 1e-30f},    {-1, -1e-30f}, {3e38f, 1}, {1, -3e38f},
                                {1e-40f, 2e-40f}, {0.0f, 0.0f}, {-0.0f, -0.0f}, {1, -1e-8f}};
  std::mt19937 rng(7u);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_int_distribution<int> scale(-20, 20);
  for (int i = 0; i < 400000; ++i)
    cases.emplace_back(std::ldexp(unit(rng), scale(rng)), std::ldexp(unit(rng), scale(rng)));
  int mismatches = 0;
  auto check = [&mismatches](Vector2 v, float ours, const char* how) {
    const float engine = MathUtils::GetNormalizeAngle(v.x, v.y);
    if (std::memcmp(&ours, &engine, sizeof ours) != 0 && ++mismatches <= 5)
      ADD_FAILURE() << how << " (" << v.x << ", " << v.y << "): " << ours << " against " << engine;
  };
  for (const Vector2 v : cases) check(v, BathroomRunGame::PlanAngleOf(v.x, v.y), "alone");
  // In batches: each special case beside an ordinary direction and beside another special one.
  // Batches of 37 go eight lanes at a time where the processor has them, then four, and the odd
  // last one alone; batches of four take the four-lane steps throughout, and batches of two the
  // two-lane steps, which processors without wider ones take throughout.
  std::vector<float> xs, ys, angles(cases.size());
  for (const Vector2 v : cases) {
    xs.push_back(v.x);
    ys.push_back(v.y);
  }
  for (const size_t batch : {37u, 4u, 2u}) {
    for (size_t from = 0; from < cases.size(); from += batch) {
      const int n = static_cast<int>(std::min<size_t>(batch, cases.size() - from));
      BathroomRunGame::PlanAngles(xs.data() + from, ys.data() + from, n, angles.data() + from);
    }
    for (size_t i = 0; i < cases.size(); ++i)
      check(cases[i], angles[i], batch == 2 ? "in pairs" : (batch == 4 ? "in fours" : "in a batch"));
  }
  EXPECT_EQ(mismatches, 0);
}
