#include "games/BathroomRunGame/sight/VisibilityChecker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/engine/log/Log.h"

namespace BathroomRunGame {

using engine::Vector2;

namespace {

// Sorts (start angle, place) pairs by angle, equal angles in their first order. The angles lie in
// [0, 360]: a counting pass by the 1.4-degree bucket each falls in (buckets keep the angles' order)
// leaves only pairs sharing a bucket out of order, which an insertion pass mends. Few comparisons,
// and those it makes are seldom a branch mispredicted.
void SortByStart(std::vector<std::pair<float, int>>& items, std::vector<std::pair<float, int>>& scratch) {
  constexpr int BUCKETS = 256;
  const size_t n = items.size();
  if (n < 2) return;
  auto bucketOf = [](float a) {
    const float scaled = a * (BUCKETS / 360.0f);
    return scaled >= 0.0f ? std::min(BUCKETS - 1, static_cast<int>(scaled)) : 0;
  };
  uint32_t starts[BUCKETS] = {};
  for (const auto& item : items) ++starts[bucketOf(item.first)];
  uint32_t place = 0;
  for (uint32_t& c : starts) {
    const uint32_t here = c;
    c = place;
    place += here;
  }
  scratch.resize(n);
  for (const auto& item : items) scratch[starts[bucketOf(item.first)]++] = item;
  for (size_t i = 0; i < n; ++i) {
    const std::pair<float, int> item = scratch[i];
    size_t j = i;
    for (; j > 0 && item.first < items[j - 1].first; --j) items[j] = items[j - 1];
    items[j] = item;
  }
}

}  // namespace

VisibilityChecker::VisibilityChecker(float width_, float height_) : width(width_), height(height_) {}

void VisibilityChecker::AddPolygon(const std::vector<Vector2>& polygon) {
  const int b = static_cast<int>(points.size());
  const int n = static_cast<int>(polygon.size());
  if (n < 3) {
    // Fewer than three corners enclose nothing; such an outline would only add degenerate walls.
    engine::Log::Warning("VisibilityChecker: outline of " + std::to_string(n) + " points ignored");
    return;
  }
  points.insert(points.end(), polygon.begin(), polygon.end());
  for (int k = 0; k < n; ++k) {
    const Vector2 dir = (polygon[(k + 1) % n] - polygon[k]).normalized();
    segmentNormals.emplace_back(dir.y, -dir.x);
  }
  for (int k = 0; k + 1 < n; ++k) segments.emplace_back(b + k, b + k + 1);
  segments.emplace_back(b + n - 1, b);
}

void VisibilityChecker::SetupFinalize() {
  AddPolygon({Vector2(0.0f, 0.0f), Vector2(0.0f, height), Vector2(width, height), Vector2(width, 0.0f)});
  GenerateBSPTree();
}

void VisibilityChecker::GenerateBSPTree() {
  bspTree = std::make_unique<BSPTree>(points, segments);
  bspTree->GenerateTree();
}

void VisibilityChecker::GetVisibility(Vector2 pos, std::vector<VisibleArc>& visibleArcs) {
  visibleSegments.clear();
  visibleAngles.clear();
  const bool onFreeFloor = bspTree && bspTree->GetVisibleSegment(pos, visibleSegments, visibleAngles);
  visibleArcs.clear();
  // A wall seen from behind: the viewer stands inside an obstacle or outside the room. A walk that
  // passed over such walls has made this test on every piece already.
  if (!onFreeFloor) {
    for (const auto& [k, range] : visibleSegments)
      if (Vector2::Dot(pos - points[segments[k].first], segmentNormals[k]) < -BSPTree::EPSILON) return;
  }
  // The arcs in start order: sorting the reports' places compares exactly what sorting the arcs
  // would, so the order is the same; neighbouring arcs then share the ray between them.
  sortedReports.resize(visibleSegments.size());
  for (size_t i = 0; i < sortedReports.size(); ++i)
    sortedReports[i] = {visibleSegments[i].second.x, static_cast<int>(i)};
  SortByStart(sortedReports, sortScratch);
  const int count = static_cast<int>(sortedReports.size());
  rayHits.Resize(2 * count);
  float rayAngle = std::numeric_limits<float>::quiet_NaN();
  Vector2 ray(1.0f, 0.0f);
  auto rayAt = [&](float degrees) {
    if (degrees != rayAngle) {
      const float radians = degrees * DEG_TO_RAD;
      ray = Vector2(std::cos(radians), std::sin(radians));
      rayAngle = degrees;
    }
    return ray;
  };
  for (int i = 0; i < count; ++i) {
    const auto& [k, range] = visibleSegments[sortedReports[i].second];
    const Vector2 a = points[segments[k].first];
    const Vector2 b = points[segments[k].second];
    rayHits.Set(2 * i, rayAt(range.x), a, b);
    rayHits.Set(2 * i + 1, rayAt(range.y), a, b);
  }
  rayHits.Compute(pos, 2 * count);
  visibleArcs.reserve(count);
  for (int i = 0; i < count; ++i)
    visibleArcs.emplace_back(visibleSegments[sortedReports[i].second].second, rayHits.Hit(2 * i + 1),
                             rayHits.Hit(2 * i));
}

}  // namespace BathroomRunGame
