#pragma once
// The state of one walk of a BSPTree, shared by the plain walk and the fast one.
#include <vector>

#include "games/BathroomRunGame/sight/BSPTree.h"

namespace BathroomRunGame {

namespace bsp_walk {

// The last covered interval starting at or before a, or -1: a binary search whose steps are
// selects, not branches, as the walk's angles come in no order a predictor could learn.
inline int LastStartAtOrBefore(const engine::Vector2* v, int count, float a) {
  if (count == 0) return -1;
  const engine::Vector2* base = v;
  for (int n = count; n > 1;) {
    const int half = n / 2;
    base = base[half].x <= a ? base + half : base;
    n -= half;
  }
  return base->x <= a ? static_cast<int>(base - v) : -1;
}

// The first covered interval ending at or after a, or count: the same kind of search.
inline int FirstEndAtOrAfter(const engine::Vector2* v, int count, float a) {
  if (count == 0) return 0;
  const engine::Vector2* base = v;
  for (int n = count; n > 1;) {
    const int half = n / 2;
    base = base[half - 1].y < a ? base + half : base;
    n -= half;
  }
  return static_cast<int>(base - v) + (base->y < a);
}

}  // namespace bsp_walk

// One query's state: the viewer and the two result lists it fills.
struct BSPTree::Walk {
  engine::Vector2 p;
  // The fast walk (children through FastWalkNode) and whether it passes over walls seen from behind.
  bool fast;
  bool cullBackFaces;
  std::vector<VisibleSegment>& visibleSegments;
  std::vector<engine::Vector2>& visibleAngles;

  // Whether the walk stood on a splitter's line somewhere.
  bool metSplitterLine = false;
  // The fast walk's pieces waiting for their angles, in walk order: taken in a batch, one piece's
  // angles need not wait for the previous piece's covering, whose branches depend on them.
  static constexpr int PENDING = 16;
  int pendingCount = 0;
  int pending[PENDING] = {};
  // Their ends' directions from the viewer and rough angles, two per piece.
  float xs[2 * PENDING] = {}, ys[2 * PENDING] = {}, rough[2 * PENDING] = {};
  // A batch's pieces that need exact angles: their indices, directions and angles.
  int kept[PENDING] = {};
  float keptXs[2 * PENDING] = {}, keptYs[2 * PENDING] = {}, angles[2 * PENDING] = {};

  // The fast walk keeps its covered list and reports in the tree's buffers (visibleAngles and
  // visibleSegments get them at the end); the plain walk fills those lists themselves.
  engine::Vector2* covered = nullptr;
  int coveredCount = 0;
  VisibleSegment* reports = nullptr;
  int reportCount = 0;

  bool AddVisibleSegment(float a0, float a1, int index) {
    if (fast) return BSPTree::CoverSpan(reports, reportCount, covered, coveredCount, a0, a1, index);
    return BSPTree::AddVisibleSegment(visibleSegments, visibleAngles, a0, a1, index);
  }
};

}  // namespace BathroomRunGame
