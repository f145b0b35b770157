// The tree's covering of angle intervals for callers holding the covered list as pairs: the list
// goes into a CoveredAngles of this thread's and back.
#include "games/BathroomRunGame/sight/BSPTree.h"
#include "games/BathroomRunGame/sight/CoveredAngles.h"

namespace BathroomRunGame {

using engine::Vector2;

namespace {

// Covers [a0, a1] the way cover does on the list held as pairs, appending its reports.
template <typename Cover>
bool CoverPairs(std::vector<BSPTree::VisibleSegment>& visibleSegments, std::vector<Vector2>& visibleAngles,
                Cover cover) {
  thread_local CoveredAngles covered;
  covered.Assign(visibleAngles);
  // At most every gap is reported and three more parts (two of each of two covers of a span).
  const size_t base = visibleSegments.size();
  visibleSegments.resize(base + 2 * visibleAngles.size() + 6);
  int reported = 0;
  const bool full = cover(covered, visibleSegments.data() + base, reported);
  visibleSegments.resize(base + reported);
  covered.CopyTo(visibleAngles);
  return full;
}

}  // namespace

bool BSPTree::CheckFullView(const std::vector<Vector2>& visibleAngles) {
  return !visibleAngles.empty() &&
         CoveredAngles::IsFullTurn(static_cast<int>(visibleAngles.size()), visibleAngles[0].x, visibleAngles[0].y);
}

bool BSPTree::AddVisibleSegmentOrdered(std::vector<VisibleSegment>& visibleSegments,
                                       std::vector<Vector2>& visibleAngles, float a0, float a1, int index) {
  return CoverPairs(visibleSegments, visibleAngles, [&](CoveredAngles& covered, VisibleSegment* out, int& count) {
    return covered.CoverOrdered(out, count, a0, a1, index);
  });
}

bool BSPTree::AddVisibleSegment(std::vector<VisibleSegment>& visibleSegments, std::vector<Vector2>& visibleAngles,
                                float a0, float a1, int index) {
  return CoverPairs(visibleSegments, visibleAngles, [&](CoveredAngles& covered, VisibleSegment* out, int& count) {
    return covered.CoverSpan(out, count, a0, a1, index);
  });
}

}  // namespace BathroomRunGame
