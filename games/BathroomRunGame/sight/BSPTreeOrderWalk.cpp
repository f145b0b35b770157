// The fast walk's usual way through the tree: every node placed in the front-to-back order in one
// pass over the node list, then the places walked in a loop, run by run between the subtrees it
// tests for being hidden.
#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "games/BathroomRunGame/sight/BSPTree.h"
#include "games/BathroomRunGame/sight/BSPTreeWalk.h"
#include "games/BathroomRunGame/sight/PlanAngle.h"

namespace BathroomRunGame {

using engine::Vector2;

namespace {

// A piece's EndDirections (its two ends side by side at ends) in one register: both ends' offsets
// from p at once, then the two xs and the two ys stored as pairs.
inline void PutDirections(const Vector2* ends, Vector2 p, float* xs, float* ys) {
#if defined(__SSE2__)
  const __m128 d = _mm_sub_ps(_mm_loadu_ps(&ends[0].x), _mm_setr_ps(p.x, p.y, p.x, p.y));
  const __m128 paired = _mm_shuffle_ps(d, d, _MM_SHUFFLE(3, 1, 2, 0));
  _mm_storel_pi(reinterpret_cast<__m64*>(xs), paired);
  _mm_storeh_pi(reinterpret_cast<__m64*>(ys), paired);
#else
  xs[0] = ends[0].x - p.x;
  ys[0] = ends[0].y - p.y;
  xs[1] = ends[1].x - p.x;
  ys[1] = ends[1].y - p.y;
#endif
}

}  // namespace

bool BSPTree::SideOfNodes(Vector2 p) const {
  const int lanes = static_cast<int>(walkOrder.side.size());
  const float* lx = walkOrder.lineX.data();
  const float* ly = walkOrder.lineY.data();
  const float* nx = walkOrder.normalX.data();
  const float* ny = walkOrder.normalY.data();
  int* side = walkOrder.side.data();
  // The walk's own test, Dot(p - p0, normal) against the tolerance, in the same steps: the same
  // floats. Not more than the tolerance away (not a number included) is on the line.
#if defined(__SSE2__)
  const __m128 px = _mm_set1_ps(p.x), py = _mm_set1_ps(p.y), zero = _mm_setzero_ps();
  const __m128 sign = _mm_set1_ps(-0.0f), tolerance = _mm_set1_ps(EPSILON);
  __m128 onLine = zero;
  for (int i = 0; i < lanes; i += 4) {
    const __m128 d = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(px, _mm_loadu_ps(lx + i)), _mm_loadu_ps(nx + i)),
                                _mm_mul_ps(_mm_sub_ps(py, _mm_loadu_ps(ly + i)), _mm_loadu_ps(ny + i)));
    onLine = _mm_or_ps(onLine, _mm_cmpngt_ps(_mm_andnot_ps(sign, d), tolerance));
    // All ones in front: one as an integer.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(side + i), _mm_srli_epi32(_mm_castps_si128(_mm_cmpgt_ps(d, zero)), 31));
  }
  return _mm_movemask_ps(onLine) == 0;
#else
  bool onLine = false;
  for (int i = 0; i < lanes; ++i) {
    const float d = (p.x - lx[i]) * nx[i] + (p.y - ly[i]) * ny[i];
    onLine |= !(std::fabs(d) > EPSILON);
    side[i] = d > 0.0f;
  }
  return !onLine;
#endif
}

void BSPTree::PlaceNodes(int lo, int hi) const {
  const PlaceNode* nodes = placeNodes.data();
  const int* side = walkOrder.side.data();
  int* start = walkOrder.subtreeStart.data();
  PlacedRun* placed = walkOrder.placed.data();
  int* tested = walkOrder.tested.data();
  // A node's first child comes right after it in the list: its subtree's first place is carried
  // over rather than read back from memory just after being written. The slot read instead is one
  // nothing writes. (A node after a skipped subtree has its parent before that subtree.)
  const int unwritten = static_cast<int>(placeNodes.size()) + 1;
  int carried = start[lo];
  for (int i = lo; i < hi;) {
    const PlaceNode& node = nodes[i];
    // A far child the walk tests is placed when the walk gets there and finds it not hidden.
    if (side[node.parent] == node.testedFrom && i != lo) {
      i += node.nodes;
      continue;
    }
    // Indices, not branches: the side is as unpredictable as the viewer's place.
    const int front = side[i];
    const PlaceNode::Side& s = node.sides[front];
    const int stored = start[node.parentBefore ? unwritten : i];
    const int first = node.parentBefore ? carried : stored;
    const int at = first + s.nearNodes;
    placed[at] = {node.first, node.count, front};
    // The far subtree starts right after the node; nothing is tested right after it.
    tested[at + 1] = s.farTested;
    tested[at + 1 + s.farNodes] = -1;
    start[s.nearSlot] = first;
    start[s.farSlot] = at + 1;
    carried = s.firstIsNear ? first : at + 1;
    ++i;
  }
}

BSPTree::InOrder BSPTree::WalkInOrder(Walk& walk) const {
  const int count = static_cast<int>(fastNodes.size());
  const FastNode* nodes = fastNodes.data();
  const PlacedRun* placed = walkOrder.placed.data();
  int* tested = walkOrder.tested.data();
  const PieceEnds* ends = pieceEnds.data();
  int* pieces = walkOrder.pieces.data();
  float* xs = walkOrder.xs.data();
  float* ys = walkOrder.ys.data();
  float* rough = walkOrder.rough.data();
  const Vector2 p = walk.p;
  const bool cull = walk.cullBackFaces;
  if (!SideOfNodes(p)) return InOrder::ON_SPLITTER_LINE;
  walkOrder.subtreeStart[0] = 0;  // the root's subtree: the whole walk
  tested[0] = -1;
  PlaceNodes(0, count);
  // Past the last place, a slot no run goes beyond.
  tested[count] = count;
  for (int at = 0;;) {
    // The pieces up to the next tested subtree. A node's first piece is its splitter, seen from
    // behind exactly when the viewer is behind the node: written either way, kept only when seen.
    // With each piece its ends' directions from the viewer.
    int m = 0;
    auto put = [&](int k) {
      pieces[m] = k;
      PutDirections(&ends[k].from, p, xs + 2 * m, ys + 2 * m);
    };
    for (; tested[at] < 0; ++at) {
      const PlacedRun run = placed[at];
      put(run.first);
      m += static_cast<int>(!cull) | run.front;
      for (int k = run.first + 1, end = run.first + run.count; k < end; ++k) {
        const FastPiece& piece = fastPieces[k];
        if (!cull || Vector2::Dot(p - piece.p0, piece.normal) >= -EPSILON) {
          put(k);
          ++m;
        }
      }
    }
    // Their rough angles, all at once, in whole groups of four (the arrays have room): a scalar
    // tail would cost more than the spare lanes.
    if (m > 0) RoughPlanAngles(xs, ys, (2 * m + 3) & ~3, rough);
    for (int done = 0; done < m;) {
      const int n = std::min(Walk::PENDING, m - done);
      if (CoverBatch(walk, pieces + done, xs + 2 * done, ys + 2 * done, rough + 2 * done, n)) return InOrder::FULL;
      done += n;
    }
    if (at == count) return InOrder::NOT_FULL;
    // Every piece before the subtree is covered now, as its test requires.
    const int sub = tested[at];
    const FastNode& subtree = nodes[sub];
    const int subtreeNodes = placeNodes[sub].nodes;
    if (SubtreeHidden(walk, subtree.boxMin, subtree.boxMax)) {
      at += subtreeNodes;
      continue;
    }
    tested[at] = -1;
    PlaceNodes(sub, sub + subtreeNodes);
    tested[count] = count;
  }
}

}  // namespace BathroomRunGame
