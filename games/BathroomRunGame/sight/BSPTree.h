#pragma once
// Binary space partitioning of a fixed floor plan's wall segments, walked front to back from a
// viewer to find which wall pieces it sees. Built once per level; queries reuse the caller's lists.
//
// Plan conventions: a segment's normal is its direction turned 90 degrees clockwise; a point is in
// front of a segment when Dot(q - p0, normal) > 1e-5. Obstacle outlines run counter-clockwise and
// the room boundary clockwise, so every normal faces the free floor.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "games/BathroomRunGame/sight/CoveredAngles.h"
#include "platform/engine/math/Vector2.h"

namespace BathroomRunGame {

// The piece of segment `index` between parameters s and t of the whole segment.
struct BSPTreeSegment {
  int index = 0;
  float s = 0.0f;
  float t = 1.0f;
};

struct BSPTreeNode {
  // data[0] is the splitter; the others lie on its line.
  std::vector<BSPTreeSegment> data;
  // Indices into BSPTree::nodes; -1 when absent. left is in front of the splitter, right behind.
  int left = -1;
  int right = -1;
  // Each piece's end points X(s) and X(t), computed once; equal points share an id so a query
  // takes the plan angle of each distinct point once.
  struct Ends {
    engine::Vector2 from, to;
    int fromId = 0, toId = 0;
  };
  std::vector<Ends> ends;
  // Bounds of every piece in this subtree, grown by BSPTree::BOX_MARGIN: the walk skips a subtree
  // whose box lies wholly within angles already covered.
  engine::Vector2 boxMin, boxMax;
  int subtreePieces = 0;
};

class BSPTree {
 public:
  struct SegmentData {
    engine::Vector2 p0, p1, normal, dir;
    // Vertex normal directions at p0 and p1 (sums of the normals meeting there).
    engine::Vector2 vNormal0, vNormal1;
  };

  enum SplitType { SPLIT_FRONT = 0, SPLIT_BACK = 1, COLLINEAR = 2, FRONT = 3, BACK = 4 };

  // An entry of a walk's result: a segment index and the angle range (start, end) seen of it.
  using VisibleSegment = std::pair<int, engine::Vector2>;

  static constexpr float EPSILON = 1e-5f;
  // A subtree box is grown by this much, so a viewer it does not contain is far enough away that
  // float rounding of the pieces' angles stays well inside SKIP_ANGLE_MARGIN.
  static constexpr float BOX_MARGIN = 0.25f;
  // Degrees a box's angular span is widened by before it is tested against the covered angles.
  static constexpr float SKIP_ANGLE_MARGIN = 0.02f;
  // Smaller subtrees are walked without the test: it would cost about what it saves.
  static constexpr int SKIP_TEST_MIN_PIECES = 32;

  BSPTree(const std::vector<engine::Vector2>& points, const std::vector<std::pair<int, int>>& segmentIndices);

  void GenerateTree();
  // Appends the pieces seen from p, front to back, until the whole turn is covered; answers whether
  // the walk passed over walls seen from behind (then none is among the pieces). Not for
  // concurrent use: the walk reuses the tree's angle cache.
  bool GetVisibleSegment(engine::Vector2 p, std::vector<VisibleSegment>& visibleSegments,
                         std::vector<engine::Vector2>& visibleAngles) const;
  // Writes the tree to the debug log.
  void Print() const;
  // The lines Print writes, for callers that log elsewhere.
  std::vector<std::string> PrintLines() const;

  // Reports through visibleSegments every part of [a0, a1] (a0 <= a1) not covered yet, merges the
  // interval into the sorted, disjoint covered list and answers whether the whole turn is covered.
  // Touching intervals merge.
  static bool AddVisibleSegmentOrdered(std::vector<VisibleSegment>& visibleSegments,
                                       std::vector<engine::Vector2>& visibleAngles, float a0, float a1, int index);
  // Covers a segment's angular span; one wider than a half-turn crosses 0 and is covered in two parts.
  static bool AddVisibleSegment(std::vector<VisibleSegment>& visibleSegments,
                                std::vector<engine::Vector2>& visibleAngles, float a0, float a1, int index);
  static bool CheckFullView(const std::vector<engine::Vector2>& visibleAngles);
  SplitType GetSplitType(const SegmentData& splitSegment, const SegmentData& targetSegment, float s, float t) const;
  float Split(const SegmentData& splitSegment, const SegmentData& targetSegment) const;
  // The index in pieces of the best splitter, or -1 for no pieces.
  int GetBestDivideIndex(const std::vector<BSPTreeSegment>& pieces) const;

  // Skips hidden subtrees and walls seen from behind during the walk; off, every node is visited
  // and every piece tested (the plain walk, same arcs).
  bool skipCoveredSubtrees = true;

  int root = -1;
  std::vector<BSPTreeNode> nodes;
  std::vector<SegmentData> segments;

 private:
  struct Walk;

  // The fast walk's copy of the tree, node for node: each node's splitter line, box and pieces in
  // flat arrays, split by which part of the walk reads them, so each part's records stay few
  // cache lines.
  struct PieceEnds {
    engine::Vector2 from, to;
    // The directions from p to both ends, side by side in xs and ys.
    void EndDirections(engine::Vector2 p, float* xs, float* ys) const {
      xs[0] = from.x - p.x;
      ys[0] = from.y - p.y;
      xs[1] = to.x - p.x;
      ys[1] = to.y - p.y;
    }
  };
  struct FastPiece {
    // The whole segment's first point and normal: its own test for being seen from behind.
    engine::Vector2 p0, normal;
    int index = 0;
  };
  struct FastNode {
    engine::Vector2 p0, normal, boxMin, boxMax;
    int left = -1, right = -1, first = 0, count = 0;
    bool testSkip = false;
  };
  // What the order pass reads of a node, for each side of the splitter the viewer may be on (1 in
  // front): the near and far subtrees' node counts, the near and far children's slots in the
  // per-node arrays (the spare slot past the last node for an absent child), the far child when
  // the walk tests it for being hidden (else -1), and whether the first child (the left one, or
  // the right one when there is no left one) is the near one.
  struct PlaceNode {
    struct Side {
      int nearNodes = 0, farNodes = 0, nearSlot = 0, farSlot = 0, farTested = -1, firstIsNear = 0;
    };
    Side sides[2];
    // The parent (the root's own index for the root) and whether it comes right before the node,
    // the node count of its subtree, and the side of the parent's splitter on which the walk tests
    // the node for being hidden (2 for never: it is not tested).
    int parent = 0, parentBefore = 0, nodes = 1, testedFrom = 2;
    // The node's pieces: the first one's index and how many.
    int first = 0, count = 0;
  };
  // A place in the walk's order: the pieces of the node walked there, and 1 when the viewer is in
  // front of its splitter.
  struct PlacedRun {
    int first = 0, count = 0, front = 0;
  };
  std::vector<FastNode> fastNodes;
  std::vector<PlaceNode> placeNodes;
  std::vector<PieceEnds> pieceEnds;
  std::vector<FastPiece> fastPieces;

  // One query's walk laid out by the order pass. A node's place in the front-to-back order is its
  // subtree's first place plus the size of its near subtree, and its children's first places
  // follow from its own; parents come before their children in the node list, so one pass over
  // the list places every node, with no branch on the viewer's side of each wall.
  struct WalkOrder {
    // By node, in whole groups of four: the splitter's line, and 1 when the viewer is in front of it.
    std::vector<float> lineX, lineY, normalX, normalY;
    std::vector<int> side;
    std::vector<int> subtreeStart;  // by node, plus the spare slot and one nothing writes
    std::vector<PlacedRun> placed;  // by place
    std::vector<int> tested;        // by place: the subtree to test for being hidden first, or -1
    // The pieces of a run of places between two tests, with their ends' directions and rough angles.
    std::vector<int> pieces;
    std::vector<float> xs, ys, rough;
    // The fast walk's covered list (empty between walks) and its reports.
    CoveredAngles covered;
    std::vector<VisibleSegment> reports;
  };
  mutable WalkOrder walkOrder;

  // Plan angle of each distinct piece end, valid for the query whose stamp it carries.
  struct EndAngleEntry {
    float angle = 0.0f;
    uint32_t stamp = 0;
  };
  mutable std::vector<EndAngleEntry> endAngles;
  mutable uint32_t queryStamp = 0;

  void BuildNode(int nodeIndex, std::vector<BSPTreeSegment> pieces);
  void NumberPieceEnds();
  void ComputeBounds();
  void BuildFastLayout();
  // Whether the viewer stands on free floor off the line of every wall on its way down the tree:
  // there a wall seen from behind lies behind its own obstacle's nearer walls and is passed over.
  bool CullsBackFaces(engine::Vector2 p) const;
  bool SubtreeHidden(const Walk& walk, engine::Vector2 boxMin, engine::Vector2 boxMax) const;
  // Sets the fast walk's covered list to the covered angles it was handed.
  void StartCovered(Walk& walk) const;
  float EndAngle(const Walk& walk, engine::Vector2 point, int id) const;
  void SetNodeData(int nodeIndex, std::vector<BSPTreeSegment> pieces);
  // The walk of every node, and the fast one's recursive way (for a viewer on a splitter's line).
  bool WalkNode(Walk& walk, int nodeIndex) const;
  bool FastWalkNode(Walk& walk, int nodeIndex, bool behind) const;
  // The viewer's side of every splitter; false when it stands on a splitter's line.
  bool SideOfNodes(engine::Vector2 p) const;
  // Places the nodes lo to hi - 1 (a subtree: nodes are numbered in preorder) in the walk's order,
  // all but the subtrees the walk tests first.
  void PlaceNodes(int lo, int hi) const;
  // The fast walk along the places; on a splitter's line it stops, and the recursive walk serves.
  enum class InOrder { NOT_FULL, FULL, ON_SPLITTER_LINE };
  InOrder WalkInOrder(Walk& walk) const;
  // The viewer on the line of the node's splitter: the wall under its feet, then the children.
  bool WalkOnSplitterLine(Walk& walk, int nodeIndex) const;
  bool GetVisibleSplitSegment(Walk& walk, const BSPTreeNode& node) const;
  bool GetVisibleFastPieces(Walk& walk, const FastNode& node) const;
  // Covers the fast walk's waiting pieces in order; true once the whole turn is covered.
  bool CoverPending(Walk& walk) const;
  // Covers n (at most Walk::PENDING) pieces in order, given their ends' directions from the viewer,
  // two per piece, and their rough angles (read only when something is covered already).
  bool CoverBatch(Walk& walk, const int* pieces, const float* xs, const float* ys, const float* rough,
                  int n) const;
  void PrintNode(std::vector<std::string>& lines, int nodeIndex, int level) const;
};

}  // namespace BathroomRunGame
