// The fast walk of the sight tree: a flat copy of the tree, walls seen from behind passed over,
// subtrees hidden behind covered angles skipped, pieces hidden before their turn found by rough
// angles, and the exact angles taken in batches. It covers exactly what the plain walk covers.
// Its usual way through the tree is in BSPTreeOrderWalk.cpp; here are its parts and the recursive
// way it takes when the viewer stands on a splitter's line.
#include <algorithm>
#include <cmath>

#include "games/BathroomRunGame/sight/BSPTree.h"
#include "games/BathroomRunGame/sight/BSPTreeWalk.h"
#include "games/BathroomRunGame/sight/PlanAngle.h"

namespace BathroomRunGame {

using engine::Vector2;

void BSPTree::BuildFastLayout() {
  fastNodes.assign(nodes.size(), FastNode{});
  fastPieces.clear();
  pieceEnds.clear();
  for (size_t i = 0; i < nodes.size(); ++i) {
    const BSPTreeNode& node = nodes[i];
    const SegmentData& splitter = segments[node.data[0].index];
    FastNode& fast = fastNodes[i];
    fast.p0 = splitter.p0;
    fast.normal = splitter.normal;
    fast.boxMin = node.boxMin;
    fast.boxMax = node.boxMax;
    fast.left = node.left;
    fast.right = node.right;
    fast.first = static_cast<int>(fastPieces.size());
    fast.count = static_cast<int>(node.data.size());
    fast.testSkip = node.subtreePieces >= SKIP_TEST_MIN_PIECES;
    for (size_t k = 0; k < node.data.size(); ++k) {
      const SegmentData& seg = segments[node.data[k].index];
      const BSPTreeNode::Ends& e = node.ends[k];
      pieceEnds.push_back({e.from, e.to});
      fastPieces.push_back({seg.p0, seg.normal, node.data[k].index});
    }
  }
  // Children come after their parents, so a reverse pass counts each subtree from its children's.
  const int count = static_cast<int>(fastNodes.size());
  placeNodes.assign(count, PlaceNode{});
  for (int i = count - 1; i >= 0; --i) {
    const FastNode& fast = fastNodes[i];
    PlaceNode& place = placeNodes[i];
    const int leftSlot = fast.left >= 0 ? fast.left : count;
    const int rightSlot = fast.right >= 0 ? fast.right : count;
    const int leftNodes = fast.left >= 0 ? placeNodes[fast.left].nodes : 0;
    const int rightNodes = fast.right >= 0 ? placeNodes[fast.right].nodes : 0;
    // In front of the splitter the left child is near; behind it the right one.
    const int leftTested = fast.left >= 0 && fastNodes[fast.left].testSkip ? fast.left : -1;
    const int rightTested = fast.right >= 0 && fastNodes[fast.right].testSkip ? fast.right : -1;
    place.sides[1] = {leftNodes, rightNodes, leftSlot, rightSlot, rightTested, fast.left >= 0};
    place.sides[0] = {rightNodes, leftNodes, rightSlot, leftSlot, leftTested, fast.left < 0};
    place.nodes = 1 + leftNodes + rightNodes;
    for (int child : {fast.left, fast.right}) {
      if (child < 0) continue;
      PlaceNode& below = placeNodes[child];
      below.parent = i;
      below.parentBefore = child == i + 1;
      // A right child is the far one in front of the splitter, a left one behind it.
      if (fastNodes[child].testSkip) below.testedFrom = child == fast.right ? 1 : 0;
    }
    place.first = fast.first;
    place.count = fast.count;
  }
  // The splitters' lines side by side, in whole groups of four; the spare lanes far off every line.
  const int lanes = (count + 3) & ~3;
  walkOrder.lineX.assign(lanes, -1e30f);
  walkOrder.lineY.assign(lanes, 0.0f);
  walkOrder.normalX.assign(lanes, 1.0f);
  walkOrder.normalY.assign(lanes, 0.0f);
  for (int i = 0; i < count; ++i) {
    walkOrder.lineX[i] = fastNodes[i].p0.x;
    walkOrder.lineY[i] = fastNodes[i].p0.y;
    walkOrder.normalX[i] = fastNodes[i].normal.x;
    walkOrder.normalY[i] = fastNodes[i].normal.y;
  }
  walkOrder.side.assign(lanes, 0);
  walkOrder.subtreeStart.assign(count + 2, 0);
  walkOrder.placed.assign(count, PlacedRun{});
  walkOrder.tested.assign(count + 1, -1);
  const size_t pieces = fastPieces.size();
  walkOrder.pieces.assign(pieces + 1, 0);
  walkOrder.xs.assign(2 * pieces + 4, 0.0f);
  walkOrder.ys.assign(2 * pieces + 4, 0.0f);
  // Rough angles are also read eight pieces at a time.
  walkOrder.rough.assign(2 * pieces + 16, 0.0f);
}

void BSPTree::StartCovered(Walk& walk) const {
  CoveredAngles& covered = walkOrder.covered;
  // Each covering adds at most one interval and reports at most every gap it fills (each then
  // goes) and two more parts. A piece is covered in at most two parts, and so is each of the
  // viewer's own walls.
  const size_t handed = walk.visibleAngles.size();
  const size_t covers = 2 * fastPieces.size() + 4;
  if (covered.Capacity() < static_cast<int>(handed + covers + 1))
    covered.Reserve(static_cast<int>(handed + covers + 1));
  // Four more: a covering writes up to four entries past its last report.
  if (walkOrder.reports.size() < handed + 3 * covers + 4) walkOrder.reports.resize(handed + 3 * covers + 4);
  covered.Assign(walk.visibleAngles);
  walk.covered = &covered;
  walk.reports = walkOrder.reports.data();
  walk.reportCount = 0;
}

bool BSPTree::SubtreeHidden(const Walk& walk, Vector2 lo, Vector2 hi) const {
  const Vector2 p = walk.p;
  const int col = p.x < lo.x ? 0 : (p.x > hi.x ? 2 : 1);
  const int row = p.y < lo.y ? 0 : (p.y > hi.y ? 2 : 1);
  // A box around the viewer spans every direction (and holds the walls at its feet).
  if (col == 1 && row == 1) return false;
  const CoveredAngles& covered = *walk.covered;
  if (covered.Count() == 0) return false;
  // The corners bounding the box's span, counter-clockwise from its start, by where the viewer is.
  Vector2 start, end;
  switch (row * 3 + col) {
    case 0: start = {hi.x, lo.y}; end = {lo.x, hi.y}; break;  // below left
    case 1: start = {hi.x, lo.y}; end = {lo.x, lo.y}; break;  // below
    case 2: start = {hi.x, hi.y}; end = {lo.x, lo.y}; break;  // below right
    case 3: start = {lo.x, lo.y}; end = {lo.x, hi.y}; break;  // left
    case 5: start = {hi.x, hi.y}; end = {hi.x, lo.y}; break;  // right
    case 6: start = {lo.x, lo.y}; end = {hi.x, hi.y}; break;  // above left
    case 7: start = {lo.x, hi.y}; end = {hi.x, hi.y}; break;  // above
    default: start = {lo.x, hi.y}; end = {hi.x, lo.y}; break;  // above right
  }
  float a = RoughPlanAngleOf(start.x - p.x, start.y - p.y) - SKIP_ANGLE_MARGIN;
  if (a < 0.0f) a += 360.0f;
  // The covered interval holding the start; most tests fail here, before the second angle.
  const int i = covered.LastStartAtOrBefore(a);
  if (i < 0 || covered.Ends()[i] < a) return false;
  float b = RoughPlanAngleOf(end.x - p.x, end.y - p.y) + SKIP_ANGLE_MARGIN;
  if (b > 360.0f) b -= 360.0f;
  if (a <= b) return covered.Ends()[i] >= b;
  // Across 0 degrees the walk covers (start, 360) and (0, end) apart; so must the test.
  return covered.Ends()[i] >= 360.0f && covered.Holds(0.0f, b);
}

bool BSPTree::GetVisibleFastPieces(Walk& walk, const FastNode& node) const {
  const Vector2 p = walk.p;
  for (int k = node.first, end = node.first + node.count; k < end; ++k) {
    const FastPiece& piece = fastPieces[k];
    // The viewer's own test for a wall seen from behind, as the checker makes it on a report.
    if (walk.cullBackFaces && Vector2::Dot(p - piece.p0, piece.normal) < -EPSILON) continue;
    walk.pending[walk.pendingCount++] = k;
    if (walk.pendingCount == Walk::PENDING && CoverPending(walk)) return true;
  }
  return false;
}

bool BSPTree::CoverPending(Walk& walk) const {
  const Vector2 p = walk.p;
  const int n = walk.pendingCount;
  walk.pendingCount = 0;
  for (int i = 0; i < n; ++i) pieceEnds[walk.pending[i]].EndDirections(p, walk.xs + 2 * i, walk.ys + 2 * i);
  if (walk.covered->Count() > 0) RoughPlanAngles(walk.xs, walk.ys, 2 * n, walk.rough);
  return CoverBatch(walk, walk.pending, walk.xs, walk.ys, walk.rough, n);
}

bool BSPTree::CoverBatch(Walk& walk, const int* pieces, const float* xs, const float* ys, const float* rough,
                         int n) const {
  if (n == 0) return false;
  // A piece wholly within one covered interval adds nothing: its covering would report nothing and
  // change nothing, so it needs no exact angles. Rough angles with a margin find most of them; the
  // covered angles only grow, so one hidden before this batch is hidden when its turn comes.
  int kept = 0;
  const unsigned hidden = walk.covered->RoughlyHeld(rough, n, SKIP_ANGLE_MARGIN);
  // Every piece is written and the count alone moves on: no branch to mispredict.
  for (int i = 0; i < n; ++i) {
    walk.keptXs[2 * kept] = xs[2 * i];
    walk.keptYs[2 * kept] = ys[2 * i];
    walk.keptXs[2 * kept + 1] = xs[2 * i + 1];
    walk.keptYs[2 * kept + 1] = ys[2 * i + 1];
    walk.kept[kept] = fastPieces[pieces[i]].index;
    kept += !((hidden >> i) & 1u);
  }
  PlanAngles(walk.keptXs, walk.keptYs, 2 * kept, walk.angles);
  return walk.covered->CoverSpans(walk.reports, walk.reportCount, walk.angles, walk.kept, kept);
}

bool BSPTree::FastWalkNode(Walk& walk, int nodeIndex, bool behind) const {
  const FastNode& node = fastNodes[nodeIndex];
  // A hidden subtree would report nothing and change no covered angle: the same walk without it.
  // Only subtrees behind a wall are tested: those on the viewer's side are seldom hidden, and
  // their hidden parts are found further down.
  if (behind && node.testSkip) {
    // The test reads the covered angles: they must include every piece before this subtree.
    if (walk.pendingCount > 0 && CoverPending(walk)) return true;
    if (SubtreeHidden(walk, node.boxMin, node.boxMax)) return false;
  }
  const float d = Vector2::Dot(walk.p - node.p0, node.normal);
  if (std::fabs(d) > EPSILON) {
    const int nearChild = d > 0.0f ? node.left : node.right;
    const int farChild = d > 0.0f ? node.right : node.left;
    if (nearChild >= 0 && FastWalkNode(walk, nearChild, false)) return true;
    if (GetVisibleFastPieces(walk, node)) return true;
    return farChild >= 0 && FastWalkNode(walk, farChild, true);
  }
  return WalkOnSplitterLine(walk, nodeIndex);
}

bool BSPTree::CullsBackFaces(Vector2 p) const {
  for (int i = root; i >= 0;) {
    const FastNode& node = fastNodes[i];
    const float d = Vector2::Dot(p - node.p0, node.normal);
    // On a wall's line the walk takes its own way round the wall at the viewer's feet.
    if (std::fabs(d) <= EPSILON) return false;
    const int next = d > 0.0f ? node.left : node.right;
    // Past the last wall: in front of it lies free floor, behind it the inside of an obstacle.
    if (next < 0) return d > 0.0f;
    i = next;
  }
  return false;
}

}  // namespace BathroomRunGame
