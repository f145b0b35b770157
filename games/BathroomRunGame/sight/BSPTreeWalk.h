#pragma once
// The state of one walk of a BSPTree, shared by the plain walk and the fast one.
#include <vector>

#include "games/BathroomRunGame/sight/BSPTree.h"

namespace BathroomRunGame {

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
  static constexpr int PENDING = 24;
  int pendingCount = 0;
  int pending[PENDING] = {};
  // Their ends' directions from the viewer and rough angles, two per piece.
  float xs[2 * PENDING] = {}, ys[2 * PENDING] = {}, rough[2 * PENDING] = {};
  // A batch's pieces that need exact angles: their segments' indices, directions and angles.
  int kept[PENDING] = {};
  float keptXs[2 * PENDING] = {}, keptYs[2 * PENDING] = {}, angles[2 * PENDING] = {};

  // The fast walk keeps its covered list and reports in the tree's buffers (visibleAngles and
  // visibleSegments get them at the end); the plain walk fills those lists themselves.
  CoveredAngles* covered = nullptr;
  VisibleSegment* reports = nullptr;
  int reportCount = 0;

  bool AddVisibleSegment(float a0, float a1, int index) {
    if (fast) return covered->CoverSpan(reports, reportCount, a0, a1, index);
    return BSPTree::AddVisibleSegment(visibleSegments, visibleAngles, a0, a1, index);
  }
};

}  // namespace BathroomRunGame
