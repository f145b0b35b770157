#pragma once
// The floor plan of one level and the sight queries on it: obstacle outlines are added while the
// level is created, then SetupFinalize closes the room and builds the tree. The plan never changes
// afterwards; each query rewrites the checker's two work lists and the caller's arc list.
#include <memory>
#include <utility>
#include <vector>

#include "games/BathroomRunGame/sight/BSPTree.h"
#include "games/BathroomRunGame/sight/RayHits.h"
#include "games/BathroomRunGame/sight/VisibleArc.h"
#include "platform/engine/math/Vector2.h"

namespace BathroomRunGame {

class VisibilityChecker {
 public:
  VisibilityChecker(float width, float height);

  // One closed outline, counter-clockwise in the plan, at least three corners.
  void AddPolygon(const std::vector<engine::Vector2>& polygon);
  // Adds the room boundary (clockwise) and builds the tree; called once, after the last obstacle.
  void SetupFinalize();
  // The arcs seen from pos, sorted by start angle; none for a viewer inside an obstacle or
  // outside the room.
  void GetVisibility(engine::Vector2 pos, std::vector<VisibleArc>& visibleArcs);

  float width;
  float height;
  std::vector<engine::Vector2> points;
  std::vector<std::pair<int, int>> segments;
  std::vector<engine::Vector2> segmentNormals;
  std::unique_ptr<BSPTree> bspTree;
  std::vector<BSPTree::VisibleSegment> visibleSegments;
  std::vector<engine::Vector2> visibleAngles;
  VisibleArcComparer visibleArcComparer;
  // Start angle and place in visibleSegments of each report, in the order of their arcs.
  std::vector<std::pair<float, int>> sortedReports;
  // The sort's second buffer.
  std::vector<std::pair<float, int>> sortScratch;
  // The rays along both ends of every arc, and where they meet its wall.
  RayHits rayHits;

 private:
  void GenerateBSPTree();
};

}  // namespace BathroomRunGame
