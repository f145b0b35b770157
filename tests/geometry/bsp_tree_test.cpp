#include <gtest/gtest.h>

#include <vector>

#include "games/BathroomRunGame/sight/BSPTree.h"
#include "games/BathroomRunGame/sight/VisibilityChecker.h"

using BathroomRunGame::BSPTree;
using BathroomRunGame::BSPTreeSegment;
using engine::Vector2;

namespace {

// A tree over free segments given as end-point pairs.
BSPTree TreeOf(const std::vector<std::pair<Vector2, Vector2>>& segs) {
  std::vector<Vector2> points;
  std::vector<std::pair<int, int>> indices;
  for (const auto& [a, b] : segs) {
    indices.emplace_back(static_cast<int>(points.size()), static_cast<int>(points.size()) + 1);
    points.push_back(a);
    points.push_back(b);
  }
  return BSPTree(points, indices);
}

}  // namespace

TEST(BSPTree, SegmentDataSumsNormalsAtSharedCorners) {
  BathroomRunGame::VisibilityChecker checker(10, 10);
  checker.SetupFinalize();
  const BSPTree& tree = *checker.bspTree;
  ASSERT_EQ(tree.segments.size(), 4u);
  // Left wall (0,0)->(0,10): normal into the room; its corners gather the neighbours' normals too.
  EXPECT_EQ(tree.segments[0].dir, Vector2(0, 1));
  EXPECT_EQ(tree.segments[0].normal, Vector2(1, 0));
  EXPECT_EQ(tree.segments[0].vNormal0, Vector2(1, 1));   // with the bottom wall's (0, 1)
  EXPECT_EQ(tree.segments[0].vNormal1, Vector2(1, -1));  // with the top wall's (0, -1)
  EXPECT_EQ(checker.segmentNormals[3], Vector2(0, 1));
}

TEST(BSPTree, ClassifiesPiecesAgainstASplitter) {
  // Splitter along +x: its normal is (0, -1), so y < 0 is in front.
  const BSPTree tree = TreeOf({{{0, 0}, {1, 0}},
                               {{0, -1}, {0, 1}},
                               {{0, 1}, {0, -1}},
                               {{0, 0}, {0, 1}},
                               {{0, 0}, {0, -1}},
                               {{2, 0}, {3, 0}},
                               {{5, -2}, {6, -3}}});
  const BSPTree::SegmentData& sp = tree.segments[0];
  struct Case {
    int target;
    float s, t;
    BSPTree::SplitType type;
  } cases[] = {
      {1, 0.0f, 1.0f, BSPTree::SPLIT_FRONT}, {2, 0.0f, 1.0f, BSPTree::SPLIT_BACK},
      {3, 0.0f, 1.0f, BSPTree::BACK},  // touching at its start counts for its other end
      {4, 0.0f, 1.0f, BSPTree::FRONT},       {5, 0.0f, 1.0f, BSPTree::COLLINEAR},
      {6, 0.0f, 1.0f, BSPTree::FRONT},       {1, 0.5f, 1.0f, BSPTree::BACK},  // the piece only
      {1, 0.0f, 0.5f, BSPTree::FRONT},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tree.GetSplitType(sp, tree.segments[c.target], c.s, c.t), c.type) << c.target << " " << c.s;
  // The crossing parameter refers to the whole target segment.
  const BSPTree crossing = TreeOf({{{0, 0}, {1, 0}}, {{0, -1}, {0, 3}}});
  EXPECT_FLOAT_EQ(crossing.Split(crossing.segments[0], crossing.segments[1]), 0.25f);
}

TEST(BSPTree, SplitterChoiceBreaksTiesByTotalThenOrder) {
  // V is vertical; X, C1 and C2 share the line y = 0. V and X both have balance 1, but X sends
  // three pieces to the children and V five; C1 and C2 tie X completely.
  const BSPTree tree = TreeOf({{{10, 1}, {10, 10}},   // V
                               {{5, 0}, {6, 0}},      // X
                               {{8, 0}, {9, 0}},      // C1
                               {{11, 0}, {12, 0}},    // C2
                               {{20, -5}, {21, -5}},  // P
                               {{0, 5}, {1, 5}}});    // Q (splits V)
  auto pieces = [](std::vector<int> order) {
    std::vector<BSPTreeSegment> out;
    for (int i : order) out.push_back({i, 0.0f, 1.0f});
    return out;
  };
  EXPECT_EQ(tree.GetBestDivideIndex(pieces({0, 1, 2, 3, 4, 5})), 1);
  EXPECT_EQ(tree.GetBestDivideIndex(pieces({0, 2, 1, 3, 4, 5})), 1);  // C1 now comes first
  EXPECT_EQ(tree.GetBestDivideIndex(pieces({5, 4, 3, 0})), 2);        // C2 alone on its line
  EXPECT_EQ(tree.GetBestDivideIndex({}), -1);
}

TEST(BSPTree, BuildsAndPrintsTheEmptyRoom) {
  BathroomRunGame::VisibilityChecker checker(10, 10);
  checker.SetupFinalize();
  const std::vector<std::string> expected = {
      "NODE = 0  (0.00, 0.00) (0.00, 10.00)  0 1",       "LEFT",
      "  NODE = 1  (0.00, 10.00) (10.00, 10.00)  0 1",   "  LEFT",
      "    NODE = 2  (10.00, 10.00) (10.00, 0.00)  0 1", "    LEFT",
      "      NODE = 3  (10.00, 0.00) (0.00, 0.00)  0 1",
  };
  EXPECT_EQ(checker.bspTree->PrintLines(), expected);
}

TEST(BSPTree, SplitPiecesKeepWholeSegmentParameters) {
  // The vertical segment is the better splitter and cuts the horizontal one at a quarter.
  BSPTree tree = TreeOf({{{0, -1}, {0, 1}}, {{-1, 5}, {3, 5}}});
  tree.GenerateTree();
  const std::vector<std::string> expected = {
      "NODE = 0  (0.00, -1.00) (0.00, 1.00)  0 1",      "LEFT",
      "  NODE = 1  (-1.00, 5.00) (3.00, 5.00)  0.25 1", "RIGHT",
      "  NODE = 1  (-1.00, 5.00) (3.00, 5.00)  0 0.25",
  };
  EXPECT_EQ(tree.PrintLines(), expected);
  // A tree never generated has no root and its walk adds nothing.
  const BSPTree empty = TreeOf({{{0, 0}, {1, 0}}});
  std::vector<BSPTree::VisibleSegment> seen;
  std::vector<Vector2> angles;
  empty.GetVisibleSegment(Vector2(0, -1), seen, angles);
  EXPECT_TRUE(seen.empty());
}

TEST(BSPTree, CoveringAnIntervalReportsOnlyNewParts) {
  using Ranges = std::vector<Vector2>;
  struct Case {
    const char* name;
    Ranges before;
    float a0, a1;
    Ranges reported, after;
    bool full;
  } cases[] = {
      {"into empty", {}, 10, 20, {{10, 20}}, {{10, 20}}, false},
      {"inside one", {{10, 50}}, 20, 30, {}, {{10, 50}}, false},
      {"both inside, bridging", {{10, 20}, {30, 40}, {50, 60}}, 15, 55, {{20, 30}, {40, 50}}, {{10, 60}}, false},
      {"start inside", {{10, 20}, {30, 40}}, 15, 45, {{20, 30}, {40, 45}}, {{10, 45}}, false},
      {"end inside", {{10, 20}, {30, 40}}, 5, 35, {{20, 30}, {5, 10}}, {{5, 40}}, false},
      {"neither, in a gap", {{10, 20}, {30, 40}}, 22, 28, {{22, 28}}, {{10, 20}, {22, 28}, {30, 40}}, false},
      {"neither, over two", {{10, 20}, {30, 40}}, 5, 45, {{20, 30}, {40, 45}, {5, 10}}, {{5, 45}}, false},
      {"touching merges", {{10, 20}}, 20, 30, {{20, 30}}, {{10, 30}}, false},
      {"touching before", {{10, 20}}, 0, 10, {{0, 10}}, {{0, 20}}, false},
      {"closes the turn", {{0, 100}, {200, 360}}, 100, 200, {{100, 200}}, {{0, 360}}, true},
  };
  for (const Case& c : cases) {
    std::vector<BSPTree::VisibleSegment> seen;
    Ranges angles = c.before;
    const bool full = BSPTree::AddVisibleSegmentOrdered(seen, angles, c.a0, c.a1, 7);
    EXPECT_EQ(full, c.full) << c.name;
    EXPECT_EQ(angles, c.after) << c.name;
    ASSERT_EQ(seen.size(), c.reported.size()) << c.name;
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].first, 7) << c.name;
      EXPECT_EQ(seen[i].second, c.reported[i]) << c.name << " part " << i;
    }
  }
}

TEST(BSPTree, SpanCrossingZeroIsCoveredInTwoParts) {
  std::vector<BSPTree::VisibleSegment> seen;
  std::vector<Vector2> angles;
  EXPECT_FALSE(BSPTree::AddVisibleSegment(seen, angles, 350, 10, 3));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].second, Vector2(0, 10));
  EXPECT_EQ(seen[1].second, Vector2(350, 360));
  // The second part is skipped once the first closes the turn.
  seen.clear();
  angles = {{5, 355}};
  EXPECT_TRUE(BSPTree::AddVisibleSegment(seen, angles, 355, 5, 4));
  ASSERT_EQ(seen.size(), 2u);
  angles = {{5, 360}};
  seen.clear();
  EXPECT_TRUE(BSPTree::AddVisibleSegment(seen, angles, 300, 5, 4));
  EXPECT_EQ(seen.size(), 1u);
}

TEST(BSPTree, WholeWallsEndExactlyAtTheirCorners) {
  // 0.3 + (1.85 - 0.3) is not 1.85 in floats; the shared corner of two walls must still be one
  // point, or a sliver of angle opens between them.
  volatile float a = 0.3f, b = 1.85f;
  ASSERT_NE(a + (b - a), b);
  BathroomRunGame::VisibilityChecker checker(3, 3);
  checker.AddPolygon({{0.3f, 0.3f}, {1.85f, 0.3f}, {1.85f, 1.85f}, {0.3f, 1.85f}});
  checker.SetupFinalize();
  for (const auto& node : checker.bspTree->nodes) {
    for (size_t i = 0; i < node.data.size(); ++i) {
      const auto& seg = checker.bspTree->segments[node.data[i].index];
      if (node.data[i].t == 1.0f) {
        EXPECT_EQ(node.ends[i].to.x, seg.p1.x);
        EXPECT_EQ(node.ends[i].to.y, seg.p1.y);
      }
    }
  }
}
