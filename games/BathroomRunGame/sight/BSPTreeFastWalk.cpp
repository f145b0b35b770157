// The fast walk of the sight tree: a flat copy of the tree, walls seen from behind passed over,
// subtrees hidden behind covered angles skipped, pieces hidden before their turn found by rough
// angles, and the exact angles taken in batches. It covers exactly what the plain walk covers.
#include <algorithm>
#include <cmath>

#include "games/BathroomRunGame/sight/BSPTree.h"
#include "games/BathroomRunGame/sight/BSPTreeWalk.h"
#include "games/BathroomRunGame/sight/PlanAngle.h"

namespace BathroomRunGame {

using bsp_walk::LastStartAtOrBefore;
using engine::Vector2;

void BSPTree::BuildFastLayout() {
  fastNodes.assign(nodes.size(), FastNode{});
  fastPieces.clear();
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
      fastPieces.push_back({e.from, e.to, seg.p0, seg.normal, e.fromId, e.toId, node.data[k].index});
    }
  }
}

namespace {

// Whether [lo, hi] lies within one closed covered interval (touching ends count as inside).
bool Covered(const std::vector<Vector2>& v, float lo, float hi) {
  const int i = LastStartAtOrBefore(v, lo);
  return i >= 0 && v[i].y >= hi;
}

// Whether a piece whose ends have rough angles r0 and r1 lies, with the margin, wholly within one
// covered interval and spans less than a half-turn (so it is not one that crosses 0 degrees).
bool RoughlyCovered(const std::vector<Vector2>& v, float r0, float r1) {
  const float lo = std::min(r0, r1) - BSPTree::SKIP_ANGLE_MARGIN;
  const float hi = std::max(r0, r1) + BSPTree::SKIP_ANGLE_MARGIN;
  // Selects, not branches: whether a piece is hidden is as unpredictable as where it lies. Not a
  // number (a zero direction) fails every comparison.
  const int i = LastStartAtOrBefore(v, lo);
  const Vector2 holder = v[i < 0 ? 0 : i];
  return (hi - lo < 180.0f) & (i >= 0) & (holder.y >= hi);
}

}  // namespace

bool BSPTree::SubtreeHidden(const Walk& walk, Vector2 lo, Vector2 hi) const {
  const Vector2 p = walk.p;
  const int col = p.x < lo.x ? 0 : (p.x > hi.x ? 2 : 1);
  const int row = p.y < lo.y ? 0 : (p.y > hi.y ? 2 : 1);
  // A box around the viewer spans every direction (and holds the walls at its feet).
  if (col == 1 && row == 1) return false;
  if (walk.visibleAngles.empty()) return false;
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
  const std::vector<Vector2>& v = walk.visibleAngles;
  float a = RoughPlanAngleOf(start.x - p.x, start.y - p.y) - SKIP_ANGLE_MARGIN;
  if (a < 0.0f) a += 360.0f;
  // The covered interval holding the start; most tests fail here, before the second angle.
  const int i = LastStartAtOrBefore(v, a);
  if (i < 0 || v[i].y < a) return false;
  float b = RoughPlanAngleOf(end.x - p.x, end.y - p.y) + SKIP_ANGLE_MARGIN;
  if (b > 360.0f) b -= 360.0f;
  if (a <= b) return v[i].y >= b;
  // Across 0 degrees the walk covers (start, 360) and (0, end) apart; so must the test.
  return v[i].y >= 360.0f && Covered(v, 0.0f, b);
}

bool BSPTree::GetVisibleFastPieces(Walk& walk, const FastNode& node) const {
  const Vector2 p = walk.p;
  for (int k = node.first, end = node.first + node.count; k < end; ++k) {
    const FastPiece& piece = fastPieces[k];
    // The viewer's own test for a wall seen from behind, as the checker makes it on a report.
    if (walk.cullBackFaces && Vector2::Dot(p - piece.p0, piece.normal) < -EPSILON) continue;
    walk.pending[walk.pendingCount++] = &piece;
    if (walk.pendingCount == Walk::PENDING && CoverPending(walk)) return true;
  }
  return false;
}

bool BSPTree::CoverPending(Walk& walk) const {
  const Vector2 p = walk.p;
  const int n = walk.pendingCount;
  walk.pendingCount = 0;
  if (n == 0) return false;
  // Each piece's two ends side by side.
  float* xs = walk.xs;
  float* ys = walk.ys;
  float* angles = walk.angles;
  for (int i = 0; i < n; ++i) {
    const FastPiece& piece = *walk.pending[i];
    xs[2 * i] = piece.from.x - p.x;
    ys[2 * i] = piece.from.y - p.y;
    xs[2 * i + 1] = piece.to.x - p.x;
    ys[2 * i + 1] = piece.to.y - p.y;
  }
  // A piece wholly within one covered interval adds nothing: its covering would report nothing and
  // change nothing, so it needs no exact angles. Rough angles with a margin find most of them; the
  // covered angles only grow, so one hidden before this batch is hidden when its turn comes.
  int kept = n;
  if (!walk.visibleAngles.empty()) {
    float* rough = walk.rough;
    RoughPlanAngles(xs, ys, 2 * n, rough);
    kept = 0;
    // Kept pieces move down in place; every piece is written, so there is no branch to mispredict.
    for (int i = 0; i < n; ++i) {
      xs[2 * kept] = xs[2 * i];
      ys[2 * kept] = ys[2 * i];
      xs[2 * kept + 1] = xs[2 * i + 1];
      ys[2 * kept + 1] = ys[2 * i + 1];
      walk.pending[kept] = walk.pending[i];
      kept += !RoughlyCovered(walk.visibleAngles, rough[2 * i], rough[2 * i + 1]);
    }
  }
  PlanAngles(xs, ys, 2 * kept, angles);
  for (int i = 0; i < kept; ++i)
    if (walk.AddVisibleSegment(angles[2 * i], angles[2 * i + 1], walk.pending[i]->index)) return true;
  return false;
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
