#include "games/BathroomRunGame/sight/CoveredAngles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// The lanes where the processor has them, chosen when the program runs (the build targets the
// plain x86-64 instruction set).
#define LOO_COVERED_LANES 1
#endif

namespace BathroomRunGame {

using engine::Vector2;

namespace {

constexpr float UNCOVERED = std::numeric_limits<float>::infinity();
// Slots before each array; the last of them is slot -1.
constexpr int BEFORE = 8;

// The counts below are selects, not branches: where an angle falls is as unpredictable as where
// its wall lies.

// How many of the first count values are at or before a (values sorted).
int CountAtOrBefore(const float* v, int count, float a) {
  if (count == 0) return 0;
  const float* base = v;
  for (int m = count; m > 1;) {
    const int half = m / 2;
    base = base[half] <= a ? base + half : base;
    m -= half;
  }
  return static_cast<int>(base - v) + (*base <= a);
}

// How many of the first count values are before a (values sorted).
int CountBefore(const float* v, int count, float a) {
  if (count == 0) return 0;
  const float* base = v;
  for (int m = count; m > 1;) {
    const int half = m / 2;
    base = base[half - 1] < a ? base + half : base;
    m -= half;
  }
  return static_cast<int>(base - v) + (*base < a);
}

// The reports of covering [a0, a1] given i0, the last interval starting at or before a0 (-1 for
// none), j1, the first ending at or after a1 (n for none), and whether a0 and a1 lie inside those;
// sets the first and last interval [a0, a1] meets (none when last < first). Reported: the gaps
// between them, then the part after the last (all of [a0, a1] when it meets none), then the part
// before the first. Both last ones are written and kept only when due.
inline __attribute__((always_inline)) void ReportParts(CoveredAngles::Report* reports, int& reportCount, const float* s,
                                                       const float* e, float a0, float a1, int index, int i0, int j1,
                                                       bool a0Inside, bool a1Inside, int& first, int& last) {
  first = i0 + !a0Inside;
  last = j1 - !a1Inside;
  CoveredAngles::Report* out = reports + reportCount;
  // The first two gaps are written whether they are there or not (the slots after the list are
  // there to read), so the usual counts, none to two, take no branch.
  const int gaps = std::max(last - first, 0);
  out[0] = {index, Vector2(e[first], s[first + 1])};
  out[1] = {index, Vector2(e[first + 1], s[first + 2])};
  for (int k = first + 2; k < last; ++k) out[k - first] = {index, Vector2(e[k], s[k + 1])};
  out += gaps;
  *out = {index, Vector2(std::max(a0, e[last]), a1)};
  out += !a1Inside;
  *out = {index, Vector2(a0, s[first])};
  out += !a0Inside & (last >= first);
  reportCount = static_cast<int>(out - reports);
}

// CoverSpan's steps for each of count spans (the ends of span i at angles[2 i] and
// angles[2 i + 1]): cover(lo, hi, indices[i]) on the span, or on its two parts when it crosses 0
// degrees, until a covering answers that the whole turn is covered.
template <typename Cover>
inline __attribute__((always_inline)) bool EachSpanPart(const float* angles, const int* indices, int count,
                                                        Cover&& cover) {
  for (int i = 0; i < count; ++i) {
    const float a0 = angles[2 * i], a1 = angles[2 * i + 1];
    const float lo = std::min(a0, a1), hi = std::max(a0, a1);
    if (hi - lo <= 180.0f) {
      if (cover(lo, hi, indices[i])) return true;
    } else if (cover(0.0f, lo, indices[i]) || cover(hi, 360.0f, indices[i])) {
      return true;
    }
  }
  return false;
}

#if defined(LOO_COVERED_LANES)

// The widest lanes the processor has (feature detection may run before other start-up code, so it
// is initialised first), and those in use.
const CoveredAngles::Lanes widest =
    (__builtin_cpu_init(), !__builtin_cpu_supports("popcnt")   ? CoveredAngles::Lanes::NONE
                           : __builtin_cpu_supports("avx512f") ? CoveredAngles::Lanes::AVX512
                           : __builtin_cpu_supports("avx2")    ? CoveredAngles::Lanes::AVX2
                                                               : CoveredAngles::Lanes::NONE);
CoveredAngles::Lanes active = widest;

#define LOO_LANES __attribute__((target("avx2,popcnt")))

LOO_LANES inline int CountLanes(__m256 low, __m256 high) {
  return __builtin_popcount(static_cast<unsigned>(_mm256_movemask_ps(low) | (_mm256_movemask_ps(high) << 8)));
}

// Eight lanes of an array after covering, lane by lane the old lane `from` of the sixteen in low
// and high: before the first, the slot before the list; past the last, UNCOVERED.
LOO_LANES inline __m256 MovedLanes(__m256i from, __m256 low, __m256 high) {
  const __m256 upper = _mm256_castsi256_ps(_mm256_cmpgt_epi32(from, _mm256_set1_epi32(7)));
  const __m256 beyond = _mm256_castsi256_ps(_mm256_cmpgt_epi32(from, _mm256_set1_epi32(15)));
  const __m256 before = _mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_setzero_si256(), from));
  __m256 r = _mm256_blendv_ps(_mm256_permutevar8x32_ps(low, from), _mm256_permutevar8x32_ps(high, from), upper);
  r = _mm256_blendv_ps(r, _mm256_set1_ps(UNCOVERED), beyond);
  return _mm256_blendv_ps(r, _mm256_set1_ps(-UNCOVERED), before);
}

// A short list in four registers: starts 0-7 and 8-15, ends 0-7 and 8-15.
struct Lanes {
  __m256 s0, s1, e0, e1;
};

LOO_LANES inline Lanes LoadLanes(const float* s, const float* e) {
  return {_mm256_load_ps(s), _mm256_load_ps(s + 8), _mm256_load_ps(e), _mm256_load_ps(e + 8)};
}

// CoverOrdered for fewer than LANES intervals, held in l and stored to s and e as well: the
// searches by comparing all lanes at once, and the merge by moving lanes, not memory. Only the
// reports are read from memory, off the path the next covering waits on.
LOO_LANES inline __attribute__((always_inline)) bool CoverInLanes(Lanes& l, CoveredAngles::Report* reports,
                                                                  int& reportCount, float* s, float* e, int& n,
                                                                  float a0, float a1, int index) {
  const __m256 lo = _mm256_set1_ps(a0), hi = _mm256_set1_ps(a1);
  // Both arrays are sorted, ends strictly (touching intervals merge), and UNCOVERED past the list,
  // so each search is a count and each comparison with an interval's other end one more.
  const int i0 = CountLanes(_mm256_cmp_ps(l.s0, lo, _CMP_LE_OQ), _mm256_cmp_ps(l.s1, lo, _CMP_LE_OQ)) - 1;
  const int j1 = CountLanes(_mm256_cmp_ps(l.e0, hi, _CMP_LT_OQ), _mm256_cmp_ps(l.e1, hi, _CMP_LT_OQ));
  // Interval i0 ends at or after a1: wholly inside it, nothing to report or merge.
  if (j1 <= i0) return false;
  const bool a0Inside = CountLanes(_mm256_cmp_ps(l.e0, lo, _CMP_LT_OQ), _mm256_cmp_ps(l.e1, lo, _CMP_LT_OQ)) <= i0;
  const bool a1Inside = CountLanes(_mm256_cmp_ps(l.s0, hi, _CMP_LE_OQ), _mm256_cmp_ps(l.s1, hi, _CMP_LE_OQ)) > j1;
  int first, last;
  ReportParts(reports, reportCount, s, e, a0, a1, index, i0, j1, a0Inside, a1Inside, first, last);
  // Lanes before first stay; from first on, lanes move along by last - first. The merged interval
  // at first starts where first did (or at a0) and ends where last did (or at a1).
  const __m256i at = _mm256_set1_epi32(first), shift = _mm256_set1_epi32(last - first);
  __m256 moved[4];
  for (int half = 0; half < 2; ++half) {
    const __m256i k = _mm256_add_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(8 * half));
    const __m256 isFirst = _mm256_castsi256_ps(_mm256_cmpeq_epi32(k, at));
    const __m256i after = _mm256_cmpgt_epi32(k, at);
    const __m256 start = MovedLanes(_mm256_add_epi32(k, _mm256_and_si256(after, shift)), l.s0, l.s1);
    const __m256i fromFirst = _mm256_or_si256(after, _mm256_castps_si256(isFirst));
    const __m256 end = MovedLanes(_mm256_add_epi32(k, _mm256_and_si256(fromFirst, shift)), l.e0, l.e1);
    // As std::min(a0, start) and std::max(a1, end) choose.
    moved[half] = _mm256_blendv_ps(start, _mm256_min_ps(start, lo), isFirst);
    moved[2 + half] = _mm256_blendv_ps(end, _mm256_max_ps(end, hi), isFirst);
  }
  l = {moved[0], moved[1], moved[2], moved[3]};
  _mm256_store_ps(s, l.s0);
  _mm256_store_ps(s + 8, l.s1);
  _mm256_store_ps(e, l.e0);
  _mm256_store_ps(e + 8, l.e1);
  n -= last - first;
  return CoveredAngles::IsFullTurn(n, _mm256_cvtss_f32(l.s0), _mm256_cvtss_f32(l.e0));
}

// One covering, the list loaded into the lanes for it.
LOO_LANES bool CoverOnceInLanes(CoveredAngles::Report* reports, int& reportCount, float* s, float* e, int& n, float a0,
                                float a1, int index) {
  Lanes l = LoadLanes(s, e);
  return CoverInLanes(l, reports, reportCount, s, e, n, a0, a1, index);
}

#define LOO_WIDE __attribute__((target("avx512f,popcnt")))

// CoverInLanes with each array in one sixteen-lane register.
LOO_WIDE inline __attribute__((always_inline)) bool CoverInWideLanes(__m512& starts, __m512& ends,
                                                                     CoveredAngles::Report* reports, int& reportCount,
                                                                     float* s, float* e, int& n, float a0, float a1,
                                                                     int index) {
  const __m512 lo = _mm512_set1_ps(a0), hi = _mm512_set1_ps(a1);
  const int i0 = __builtin_popcount(_mm512_cmp_ps_mask(starts, lo, _CMP_LE_OQ)) - 1;
  const int j1 = __builtin_popcount(_mm512_cmp_ps_mask(ends, hi, _CMP_LT_OQ));
  if (j1 <= i0) return false;
  const bool a0Inside = __builtin_popcount(_mm512_cmp_ps_mask(ends, lo, _CMP_LT_OQ)) <= i0;
  const bool a1Inside = __builtin_popcount(_mm512_cmp_ps_mask(starts, hi, _CMP_LE_OQ)) > j1;
  int first, last;
  ReportParts(reports, reportCount, s, e, a0, a1, index, i0, j1, a0Inside, a1Inside, first, last);
  // The new list from masks alone, so the next covering waits on no count: the intervals before
  // [a0, a1] (ending before a0) stay, those after it (starting after a1) follow it, and those it
  // meets go into it. [a0, a1] is first put in as a lane of its own, where the intervals before it
  // end; the merged interval then starts at that lane (or the next one's start, when lower) and
  // ends at the last lane it meets (or a1, when higher), and the lanes between go.
  const __mmask16 before = _mm512_cmp_ps_mask(ends, lo, _CMP_LT_OQ);
  const __mmask16 after = _mm512_cmp_ps_mask(starts, hi, _CMP_GT_OQ);
  const __mmask16 own = _kandn_mask16(before, _kor_mask16(_kshiftli_mask16(before, 1), 1));
  const __m512 inStarts = _mm512_mask_expand_ps(lo, _knot_mask16(own), starts);
  const __m512 inEnds = _mm512_mask_expand_ps(hi, _knot_mask16(own), ends);
  const __mmask16 moved = _kshiftli_mask16(after, 1);
  const __mmask16 met = _knot_mask16(_kor_mask16(before, moved));
  const __mmask16 lastMet = _kandn_mask16(_kshiftri_mask16(met, 1), met);
  // Each lane's next start (UNCOVERED after the last lane).
  const __m512 uncovered = _mm512_set1_ps(UNCOVERED);
  // (The masked form, as the plain one leaves the compiler warning of a register never set.)
  const __m512i uncoveredBits = _mm512_castps_si512(uncovered);
  const __m512 next = _mm512_castsi512_ps(
      _mm512_mask_alignr_epi32(uncoveredBits, 0xFFFF, uncoveredBits, _mm512_castps_si512(inStarts), 1));
  // As std::min(a0, start) and std::max(a1, end) choose.
  const __m512 mergedStarts = _mm512_mask_min_ps(inStarts, own, next, inStarts);
  const __m512 mergedEnds = _mm512_mask_max_ps(inEnds, lastMet, inEnds, hi);
  starts = _mm512_mask_compress_ps(uncovered, _kor_mask16(_kor_mask16(before, own), moved), mergedStarts);
  ends = _mm512_mask_compress_ps(uncovered, _kor_mask16(_kor_mask16(before, lastMet), moved), mergedEnds);
  _mm512_storeu_ps(s, starts);
  _mm512_storeu_ps(e, ends);
  n -= last - first;
  return CoveredAngles::IsFullTurn(n, _mm512_cvtss_f32(starts), _mm512_cvtss_f32(ends));
}

LOO_WIDE bool CoverSpansInWideLanes(CoveredAngles& covered, CoveredAngles::Report* reports, int& reportCount, float* s,
                                    float* e, int& n, const float* angles, const int* indices, int count) {
  __m512 starts = _mm512_loadu_ps(s), ends = _mm512_loadu_ps(e);
  auto cover = [&](float a0, float a1, int index) LOO_WIDE {
    if (n < CoveredAngles::LANES) return CoverInWideLanes(starts, ends, reports, reportCount, s, e, n, a0, a1, index);
    const bool full = covered.CoverCounted(reports, reportCount, a0, a1, index);
    starts = _mm512_loadu_ps(s);
    ends = _mm512_loadu_ps(e);
    return full;
  };
  return EachSpanPart(angles, indices, count, cover);
}

// CoverSpans with the list in registers from one covering to the next while it is short.
LOO_LANES bool CoverSpansInLanes(CoveredAngles& covered, CoveredAngles::Report* reports, int& reportCount, float* s,
                                 float* e, int& n, const float* angles, const int* indices, int count) {
  Lanes l = LoadLanes(s, e);
  auto cover = [&](float a0, float a1, int index) LOO_LANES {
    if (n < CoveredAngles::LANES) return CoverInLanes(l, reports, reportCount, s, e, n, a0, a1, index);
    const bool full = covered.CoverCounted(reports, reportCount, a0, a1, index);
    l = LoadLanes(s, e);
    return full;
  };
  return EachSpanPart(angles, indices, count, cover);
}

// Shuffled pieces 0 1 4 5 2 3 6 7 back in order.
LOO_LANES inline __m256 InPieceOrder(__m256 v) {
  return _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(v), 0xD8));
}

// RoughlyHeld for eight pieces whose rough end angles lie side by side in r: each interval's start
// and end compared with all eight at once, counted in float lanes.
LOO_LANES unsigned HeldEight(const float* s, const float* e, int n, const float* r, float margin) {
  const __m256 a = _mm256_loadu_ps(r), b = _mm256_loadu_ps(r + 8);
  // The pieces' first and second ends, in piece order once the middle quarters swap.
  const __m256 r0 = InPieceOrder(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
  const __m256 r1 = InPieceOrder(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
  // std::min and std::max of (r0, r1): the second operand wins a tie or a NaN.
  const __m256 lo = _mm256_sub_ps(_mm256_min_ps(r1, r0), _mm256_set1_ps(margin));
  const __m256 hi = _mm256_add_ps(_mm256_max_ps(r1, r0), _mm256_set1_ps(margin));
  const __m256 one = _mm256_set1_ps(1.0f);
  __m256 startsAtOrBefore = _mm256_setzero_ps(), endsBefore = _mm256_setzero_ps();
  for (int k = 0; k < n; ++k) {
    startsAtOrBefore =
        _mm256_add_ps(startsAtOrBefore, _mm256_and_ps(_mm256_cmp_ps(_mm256_broadcast_ss(s + k), lo, _CMP_LE_OQ), one));
    endsBefore =
        _mm256_add_ps(endsBefore, _mm256_and_ps(_mm256_cmp_ps(_mm256_broadcast_ss(e + k), hi, _CMP_LT_OQ), one));
  }
  // The last interval starting at or before lo ends at or after hi exactly when fewer intervals
  // end before hi than start at or before lo.
  const __m256 held = _mm256_and_ps(_mm256_cmp_ps(endsBefore, startsAtOrBefore, _CMP_LT_OQ),
                                    _mm256_cmp_ps(_mm256_sub_ps(hi, lo), _mm256_set1_ps(180.0f), _CMP_LT_OQ));
  return static_cast<unsigned>(_mm256_movemask_ps(held));
}

#endif

}  // namespace

CoveredAngles::Lanes CoveredAngles::Widest() {
#if defined(LOO_COVERED_LANES)
  return widest;
#else
  return Lanes::NONE;
#endif
}

void CoveredAngles::Use(Lanes lanes) {
#if defined(LOO_COVERED_LANES)
  active = std::min(lanes, widest);
#else
  (void)lanes;
#endif
}

void CoveredAngles::Reserve(int wanted) {
  capacity = std::max(wanted, LANES);
  // Both arrays aligned for the lanes' loads, with the slots before and UNCOVERED slots after.
  const int stride = BEFORE + ((capacity + LANES + 7) & ~7);
  buffer.assign(2 * stride + 8, UNCOVERED);
  float* aligned = buffer.data();
  while (reinterpret_cast<uintptr_t>(aligned) % 32 != 0) ++aligned;
  starts = aligned + BEFORE;
  ends = starts + stride;
  std::fill(starts - BEFORE, starts, -UNCOVERED);
  std::fill(ends - BEFORE, ends, -UNCOVERED);
  n = 0;
}

void CoveredAngles::Assign(const std::vector<Vector2>& intervals) {
  Clear();
  if (static_cast<int>(intervals.size()) + 2 > capacity) Reserve(static_cast<int>(intervals.size()) + 2);
  for (const Vector2& v : intervals) {
    starts[n] = v.x;
    ends[n] = v.y;
    ++n;
  }
}

void CoveredAngles::CopyTo(std::vector<Vector2>& intervals) const {
  intervals.resize(n);
  for (int k = 0; k < n; ++k) intervals[k] = Vector2(starts[k], ends[k]);
}

void CoveredAngles::Clear() {
  std::fill(starts, starts + n, UNCOVERED);
  std::fill(ends, ends + n, UNCOVERED);
  n = 0;
}

bool CoveredAngles::IsFullTurn(int n, float start, float end) {
  return n == 1 && std::fabs(start) < TOLERANCE && std::fabs(end - 360.0f) < TOLERANCE;
}

int CoveredAngles::LastStartAtOrBefore(float a) const { return CountAtOrBefore(starts, n, a) - 1; }

bool CoveredAngles::Holds(float lo, float hi) const {
  const int i = LastStartAtOrBefore(lo);
  return i >= 0 && ends[i] >= hi;
}

bool CoveredAngles::CoverCounted(Report* reports, int& reportCount, float a0, float a1, int index) {
  const int i0 = LastStartAtOrBefore(a0);
  const int j1 = CountBefore(ends, n, a1);
  // A missing interval reads the slot before the list or one after it, and neither holds an end.
  if (a1 <= ends[i0]) return false;
  int first, last;
  ReportParts(reports, reportCount, starts, ends, a0, a1, index, i0, j1, a0 <= ends[i0], a1 >= starts[j1], first, last);
  const float mergedStart = std::min(a0, starts[first]);
  const float mergedEnd = std::max(a1, ends[last]);
  // The intervals met become one: those after them move up, or down one slot when [a0, a1] meets
  // none and is inserted. The slots they leave are UNCOVERED again.
  const int moved = n - last - 1;
  std::memmove(starts + first + 1, starts + last + 1, sizeof(float) * moved);
  std::memmove(ends + first + 1, ends + last + 1, sizeof(float) * moved);
  starts[first] = mergedStart;
  ends[first] = mergedEnd;
  const int m = n - (last - first);
  for (int k = m; k < n; ++k) starts[k] = ends[k] = UNCOVERED;
  n = m;
  return FullTurn();
}

bool CoveredAngles::CoverOrdered(Report* reports, int& reportCount, float a0, float a1, int index) {
#if defined(LOO_COVERED_LANES)
  if (n < LANES && active >= Lanes::AVX2) return CoverOnceInLanes(reports, reportCount, starts, ends, n, a0, a1, index);
#endif
  return CoverCounted(reports, reportCount, a0, a1, index);
}

bool CoveredAngles::CoverSpan(Report* reports, int& reportCount, float a0, float a1, int index) {
  const float angles[2] = {a0, a1};
  return EachSpanPart(angles, &index, 1,
                      [&](float lo, float hi, int i) { return CoverOrdered(reports, reportCount, lo, hi, i); });
}

bool CoveredAngles::CoverSpans(Report* reports, int& reportCount, const float* angles, const int* indices, int count) {
#if defined(LOO_COVERED_LANES)
  if (active == Lanes::AVX512)
    return CoverSpansInWideLanes(*this, reports, reportCount, starts, ends, n, angles, indices, count);
  if (active == Lanes::AVX2)
    return CoverSpansInLanes(*this, reports, reportCount, starts, ends, n, angles, indices, count);
#endif
  return EachSpanPart(angles, indices, count,
                      [&](float lo, float hi, int index) { return CoverOrdered(reports, reportCount, lo, hi, index); });
}

unsigned CoveredAngles::RoughlyHeld(const float* rough, int count, float margin) const {
  unsigned held = 0;
  if (n == 0) return held;
#if defined(LOO_COVERED_LANES)
  if (active >= Lanes::AVX2) {
    for (int g = 0; g < count; g += 8) held |= HeldEight(starts, ends, n, rough + 2 * g, margin) << g;
    return count < 32 ? held & ((1u << count) - 1) : held;
  }
#endif
  for (int i = 0; i < count; ++i) {
    const float r0 = rough[2 * i], r1 = rough[2 * i + 1];
    const float lo = std::min(r0, r1) - margin;
    const float hi = std::max(r0, r1) + margin;
    // Not a number (a zero direction) fails every comparison.
    const int k = LastStartAtOrBefore(lo);
    const float holderEnd = ends[k < 0 ? 0 : k];
    held |= static_cast<unsigned>((hi - lo < 180.0f) & (k >= 0) & (holderEnd >= hi)) << i;
  }
  return held;
}

}  // namespace BathroomRunGame
