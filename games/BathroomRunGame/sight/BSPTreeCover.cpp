// Covering angle intervals: the sorted list of angles the walk has covered, what a new interval
// adds to it, and the merge.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "games/BathroomRunGame/sight/BSPTree.h"
#include "games/BathroomRunGame/sight/BSPTreeWalk.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace BathroomRunGame {

using engine::Vector2;

const Vector2 BSPTree::UNCOVERED(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity());
const Vector2 BSPTree::BEFORE_COVERED(-std::numeric_limits<float>::infinity(),
                                      -std::numeric_limits<float>::infinity());

namespace {

// How many of the first SHORT_COVERED_LIST intervals start at or before a0, and how many end
// before a1: a fixed count of steps whatever the list's length, so no loop exit to mispredict.
void CountShortList(const Vector2* v, float a0, float a1, int& starts, int& ends) {
  static_assert(BSPTree::SHORT_COVERED_LIST % 2 == 0, "two intervals a step");
#if defined(__SSE2__)
  const __m128 bounds = _mm_setr_ps(a0, a1, a0, a1);
  const __m128 startLanes = _mm_castsi128_ps(_mm_setr_epi32(-1, 0, -1, 0));
  // Two sums side by side halve the chain of additions each count waits for.
  __m128i counts[2] = {_mm_setzero_si128(), _mm_setzero_si128()};
  for (int k = 0; k < BSPTree::SHORT_COVERED_LIST; k += 2) {
    const __m128 pair = _mm_loadu_ps(&v[k].x);
    // Starts: at or before a0; ends: before a1. All ones counts one down.
    const __m128 hit = _mm_or_ps(_mm_and_ps(startLanes, _mm_cmple_ps(pair, bounds)),
                                 _mm_andnot_ps(startLanes, _mm_cmplt_ps(pair, bounds)));
    counts[(k / 2) % 2] = _mm_sub_epi32(counts[(k / 2) % 2], _mm_castps_si128(hit));
  }
  const __m128i sum = _mm_add_epi32(counts[0], counts[1]);
  const __m128i both = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(1, 0, 3, 2)));
  starts = _mm_cvtsi128_si32(both);
  ends = _mm_cvtsi128_si32(_mm_shuffle_epi32(both, 1));
#else
  starts = ends = 0;
  for (int k = 0; k < BSPTree::SHORT_COVERED_LIST; ++k) {
    starts += v[k].x <= a0;
    ends += v[k].y < a1;
  }
#endif
}

// Whether a covered list of n intervals is the whole turn.
bool FullTurn(const Vector2* v, int n) {
  return n == 1 && std::fabs(v[0].x) < BSPTree::EPSILON && std::fabs(v[0].y - 360.0f) < BSPTree::EPSILON;
}

}  // namespace

bool BSPTree::CheckFullView(const std::vector<Vector2>& visibleAngles) {
  return FullTurn(visibleAngles.data(), static_cast<int>(visibleAngles.size()));
}

bool BSPTree::CoverOrdered(VisibleSegment* reports, int& reportCount, Vector2* v, int& n, float a0, float a1,
                           int index) {
  // i0: the last interval starting at or before a0 (-1 for none); j1: the first ending at or after
  // a1 (n for none). The list is sorted by both ends, so each is a count; a short list is counted
  // (its spare slots count for neither), a long one searched.
  int i0, j1;
  if (n <= SHORT_COVERED_LIST) {
    int starts, ends;
    CountShortList(v, a0, a1, starts, ends);
    i0 = starts - 1;
    j1 = ends;
  } else {
    i0 = bsp_walk::LastStartAtOrBefore(v, n, a0);
    j1 = bsp_walk::FirstEndAtOrAfter(v, n, a1);
  }
  // Wholly inside one covered interval (the walk's most common case): nothing to report or merge.
  // A missing interval reads the slot before the list or a spare one, and neither holds an end.
  if (a1 <= v[i0].y) return false;
  // Selects, not branches: where an interval falls is as unpredictable as where its wall lies.
  const bool a0Inside = a0 <= v[i0].y;
  const bool a1Inside = a1 >= v[j1].x;
  // The intervals [a0, a1] meets are first to last (none when last < first). Reported: the gaps
  // between them, then the part after the last (all of [a0, a1] when it meets none), then the
  // part before the first. Both last ones are written and kept only when due.
  const int first = i0 + !a0Inside;
  const int last = j1 - !a1Inside;
  VisibleSegment* out = reports + reportCount;
  for (int k = first; k < last; ++k) *out++ = {index, Vector2(v[k].y, v[k + 1].x)};
  *out = {index, Vector2(std::max(a0, v[last].y), a1)};
  out += !a1Inside;
  *out = {index, Vector2(a0, v[first].x)};
  out += !a0Inside & (last >= first);
  reportCount = static_cast<int>(out - reports);
  // They become one interval: what follows them, spare slots included, moves up (or down one slot
  // when [a0, a1] meets none and is inserted).
  const Vector2 merged(std::min(a0, v[first].x), std::max(a1, v[last].y));
  std::memmove(v + first + 1, v + last + 1, sizeof(Vector2) * (n - last - 1 + COVERED_SPARE));
  v[first] = merged;
  n -= last - first;
  return FullTurn(v, n);
}

bool BSPTree::CoverSpan(VisibleSegment* reports, int& reportCount, Vector2* v, int& n, float a0, float a1,
                        int index) {
  const float lo = std::min(a0, a1);
  const float hi = std::max(a0, a1);
  if (hi - lo <= 180.0f) return CoverOrdered(reports, reportCount, v, n, lo, hi, index);
  if (CoverOrdered(reports, reportCount, v, n, 0.0f, lo, index)) return true;
  return CoverOrdered(reports, reportCount, v, n, hi, 360.0f, index);
}

bool BSPTree::AddVisibleSegmentOrdered(std::vector<VisibleSegment>& visibleSegments,
                                       std::vector<Vector2>& visibleAngles, float a0, float a1, int index) {
  // The list in a buffer as CoverOrdered takes it: the slot before it, the spare slots after it.
  int n = static_cast<int>(visibleAngles.size());
  std::vector<Vector2> buffer(n + COVERED_SPARE + 2, UNCOVERED);
  buffer[0] = BEFORE_COVERED;
  std::copy(visibleAngles.begin(), visibleAngles.end(), buffer.begin() + 1);
  // At most every gap and two more parts are reported.
  const size_t base = visibleSegments.size();
  visibleSegments.resize(base + n + 2);
  int reported = 0;
  const bool full = CoverOrdered(visibleSegments.data() + base, reported, buffer.data() + 1, n, a0, a1, index);
  visibleSegments.resize(base + reported);
  visibleAngles.assign(buffer.begin() + 1, buffer.begin() + 1 + n);
  return full;
}

bool BSPTree::AddVisibleSegment(std::vector<VisibleSegment>& visibleSegments, std::vector<Vector2>& visibleAngles,
                                float a0, float a1, int index) {
  const float lo = std::min(a0, a1);
  const float hi = std::max(a0, a1);
  if (hi - lo <= 180.0f) return AddVisibleSegmentOrdered(visibleSegments, visibleAngles, lo, hi, index);
  if (AddVisibleSegmentOrdered(visibleSegments, visibleAngles, 0.0f, lo, index)) return true;
  return AddVisibleSegmentOrdered(visibleSegments, visibleAngles, hi, 360.0f, index);
}

}  // namespace BathroomRunGame
