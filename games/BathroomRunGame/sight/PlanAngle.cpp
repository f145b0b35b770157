#include "games/BathroomRunGame/sight/PlanAngle.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// Four or eight lanes where the processor has them, chosen when the program runs (the build targets
// the plain x86-64 instruction set).
#define LOO_PLAN_ANGLES_AVX 1
#endif

namespace BathroomRunGame {

namespace {

constexpr int STEPS = 256;
constexpr int TERMS = 5;
constexpr double HALF_PI = 1.5707963267948966;
constexpr double PI = 3.141592653589793;

// The first terms of atan(c + h) = sum of coefficient[n] * h^n around c, from those of
// atan'(c + h) = 1 / (1 + c^2 + 2ch + h^2), worked out in long double.
void TaylorTerms(long double c, int terms, double* coefficient) {
  const long double a = 1.0L + c * c, b = 2.0L * c;
  long double g[16];
  g[0] = 1.0L / a;
  g[1] = -b * g[0] / a;
  for (int n = 2; n < terms; ++n) g[n] = -(b * g[n - 1] + g[n - 2]) / a;
  coefficient[0] = static_cast<double>(std::atan(c));
  for (int n = 1; n < terms; ++n) coefficient[n] = static_cast<double>(g[n - 1] / n);
}

// Around each c = k / STEPS, |h| <= 1 / (2 * STEPS): the terms left out are below 3e-12 of the
// value (the fifth derivative of atan is at most 24, and the value at least h less its cube over
// three).
struct AtanTable {
  double coefficient[STEPS + 1][TERMS];
  AtanTable() {
    for (int k = 0; k <= STEPS; ++k) TaylorTerms(static_cast<long double>(k) / STEPS, TERMS, coefficient[k]);
  }
};
const AtanTable table;

// atan(t) for t in [0, 1] with one table row and no further division (t - c is exact).
double AtanUnit(double t) {
  const int k = static_cast<int>(t * STEPS + 0.5);
  const double* f = table.coefficient[k];
  const double h = t - static_cast<double>(k) / STEPS;
  // Pairs of terms side by side (not one long chain of multiply-adds): the result is not waited for as long.
  const double h2 = h * h;
  const double tail = (f[1] + h * f[2]) + h2 * (f[3] + h * f[4]);
  return f[0] + h * tail;
}

float SelectFloat(bool m, float yes, float no) {
  uint32_t a, b;
  std::memcpy(&a, &yes, sizeof a);
  std::memcpy(&b, &no, sizeof b);
  const uint32_t mask = 0u - static_cast<uint32_t>(m);
  const uint32_t r = (a & mask) | (b & ~mask);
  float out;
  std::memcpy(&out, &r, sizeof out);
  return out;
}

// NormalizeAngle's steps for an arc tangent in degrees, whose loops run at most once (a tiny
// negative angle rounds up to a whole turn), without branches: the sign of an angle is as
// unpredictable as the side a wall end lies on.
float DegreesInTurn(float radians) {
  const float a = radians * 57.29578f;
  const float b = SelectFloat(a < 0.0f, a + 360.0f, a);
  return SelectFloat(b >= 360.0f, b - 360.0f, b);
}

// The approximation's error bound relative to its value, with a margin.
constexpr double RELATIVE_ERROR = 1e-11;

// The engine's Atan2 is double precision rounded to float: the approximation r rounded, or the
// library's when r's error bound could straddle a float rounding boundary.
float RoundedAtan2(double r, float y, float x) {
  const double e = RELATIVE_ERROR * std::fabs(r) + 1e-300;
  if (static_cast<float>(r - e) == static_cast<float>(r + e)) return static_cast<float>(r);
  return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

// PlanAngleOf of n directions one by one: for a group of lanes where a rounding is in doubt (or a
// direction is zero), which is seldom enough that the whole group may go this way.
void ScalarAngles(const float* xs, const float* ys, int n, float* angles) {
  for (int i = 0; i < n; ++i) angles[i] = PlanAngleOf(xs[i], ys[i]);
}

}  // namespace

float RoughPlanAngleOf(float dx, float dy) {
  const float ax = std::fabs(dx), ay = std::fabs(dy);
  const bool steep = ay > ax;
  const float t = steep ? ax / ay : ay / ax;
  const float t2 = t * t;
  float r = t * (0.9998660f + t2 * (-0.3302995f + t2 * (0.1801410f + t2 * (-0.0851330f + t2 * 0.0208351f))));
  if (steep) r = 1.5707963f - r;
  if (dx < 0.0f) r = 3.1415927f - r;
  if (dy < 0.0f) r = 6.2831853f - r;
  return r * 57.29578f;
}

#if defined(__SSE2__)

namespace {

__m128d Select(__m128d mask, __m128d yes, __m128d no) { return _mm_or_pd(_mm_and_pd(mask, yes), _mm_andnot_pd(mask, no)); }
__m128 Select(__m128 mask, __m128 yes, __m128 no) { return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no)); }

}  // namespace

#if defined(LOO_PLAN_ANGLES_AVX)

namespace {

inline __attribute__((target("avx"), always_inline)) __m256d Select4(__m256d mask, __m256d yes, __m256d no) {
  return _mm256_or_pd(_mm256_and_pd(mask, yes), _mm256_andnot_pd(mask, no));
}
inline __attribute__((target("avx"), always_inline)) __m256 Select8(__m256 mask, __m256 yes, __m256 no) {
  return _mm256_or_ps(_mm256_and_ps(mask, yes), _mm256_andnot_ps(mask, no));
}
inline __attribute__((target("avx"), always_inline)) __m256d Mad4(__m256d a, __m256d b, __m256d c) {
  return _mm256_add_pd(a, _mm256_mul_pd(b, c));
}
inline __attribute__((target("avx"), always_inline)) __m256 Mad8(float a, __m256 b, __m256 c) {
  return _mm256_add_ps(_mm256_set1_ps(a), _mm256_mul_ps(b, c));
}
// Term m of the four lanes' table rows.
inline __attribute__((target("avx"), always_inline)) __m256d Term4(const double* const* rows, int m) {
  return _mm256_set_pd(rows[3][m], rows[2][m], rows[1][m], rows[0][m]);
}

// The two-lane steps below, four lanes at a time: the same operations (no fused multiply-add, which
// would round differently), so each lane is bit for bit the scalar angle. Answers how many it did.
__attribute__((target("avx"))) int PlanAngles4(const float* xs, const float* ys, int n, float* angles) {
  const __m256d sign = _mm256_set1_pd(-0.0), zero = _mm256_setzero_pd(), one = _mm256_set1_pd(1.0);
  const __m256d steps = _mm256_set1_pd(STEPS), half = _mm256_set1_pd(0.5), step = _mm256_set1_pd(1.0 / STEPS);
  const __m256d halfPi = _mm256_set1_pd(HALF_PI), pi = _mm256_set1_pd(PI), nan = _mm256_set1_pd(NAN);
  const __m256d relative = _mm256_set1_pd(RELATIVE_ERROR), tiny = _mm256_set1_pd(1e-300);
  const __m128 turn = _mm_set1_ps(360.0f), degrees = _mm_set1_ps(57.29578f);
  int i = 0;
  for (; i + 3 < n; i += 4) {
    const __m256d x = _mm256_cvtps_pd(_mm_loadu_ps(xs + i));
    const __m256d y = _mm256_cvtps_pd(_mm_loadu_ps(ys + i));
    const __m256d ax = _mm256_andnot_pd(sign, x), ay = _mm256_andnot_pd(sign, y);
    const __m256d steep = _mm256_cmp_pd(ax, ay, _CMP_LT_OQ);
    const __m256d t = _mm256_div_pd(Select4(steep, ax, ay), Select4(steep, ay, ax));
    const __m256d usable = _mm256_and_pd(_mm256_cmp_pd(t, zero, _CMP_GE_OQ), _mm256_cmp_pd(t, one, _CMP_LE_OQ));
    const __m256d tc = _mm256_and_pd(usable, t);
    const __m128i k = _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(tc, steps), half));
    alignas(16) int rows[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(rows), k);
    const double* f[4] = {table.coefficient[rows[0]], table.coefficient[rows[1]], table.coefficient[rows[2]],
                          table.coefficient[rows[3]]};
    const __m256d h = _mm256_sub_pd(tc, _mm256_mul_pd(_mm256_cvtepi32_pd(k), step));
    const __m256d h2 = _mm256_mul_pd(h, h);
    const __m256d tail =
        _mm256_add_pd(Mad4(Term4(f, 1), h, Term4(f, 2)), _mm256_mul_pd(h2, Mad4(Term4(f, 3), h, Term4(f, 4))));
    __m256d r = Mad4(Term4(f, 0), h, tail);
    r = Select4(steep, _mm256_sub_pd(halfPi, r), r);
    r = Select4(_mm256_cmp_pd(x, zero, _CMP_LT_OQ), _mm256_sub_pd(pi, r), r);
    r = Select4(usable, _mm256_or_pd(r, _mm256_and_pd(y, sign)), nan);
    const __m256d e = _mm256_add_pd(_mm256_mul_pd(_mm256_andnot_pd(sign, r), relative), tiny);
    const __m128 sure = _mm_cmpeq_ps(_mm256_cvtpd_ps(_mm256_sub_pd(r, e)), _mm256_cvtpd_ps(_mm256_add_pd(r, e)));
    if (_mm_movemask_ps(sure) != 15) {
      ScalarAngles(xs + i, ys + i, 4, angles + i);
      continue;
    }
    const __m128 radians = _mm256_cvtpd_ps(r);
    const __m128 a = _mm_mul_ps(radians, degrees);
    const __m128 b = Select(_mm_cmplt_ps(a, _mm_setzero_ps()), _mm_add_ps(a, turn), a);
    _mm_storeu_ps(angles + i, Select(_mm_cmpge_ps(b, turn), _mm_sub_ps(b, turn), b));
  }
  return i;
}

// RoughPlanAngles' steps, eight lanes at a time; answers how many it did.
__attribute__((target("avx"))) int RoughPlanAngles8(const float* xs, const float* ys, int n, float* angles) {
  const __m256 sign = _mm256_set1_ps(-0.0f), zero = _mm256_setzero_ps();
  int i = 0;
  for (; i + 7 < n; i += 8) {
    const __m256 x = _mm256_loadu_ps(xs + i), y = _mm256_loadu_ps(ys + i);
    const __m256 ax = _mm256_andnot_ps(sign, x), ay = _mm256_andnot_ps(sign, y);
    const __m256 steep = _mm256_cmp_ps(ax, ay, _CMP_LT_OQ);
    const __m256 t = _mm256_div_ps(Select8(steep, ax, ay), Select8(steep, ay, ax));
    const __m256 t2 = _mm256_mul_ps(t, t);
    __m256 r = _mm256_mul_ps(
        t, Mad8(0.9998660f, t2, Mad8(-0.3302995f, t2, Mad8(0.1801410f, t2, Mad8(-0.0851330f, t2, _mm256_set1_ps(0.0208351f))))));
    r = Select8(steep, _mm256_sub_ps(_mm256_set1_ps(1.5707963f), r), r);
    r = Select8(_mm256_cmp_ps(x, zero, _CMP_LT_OQ), _mm256_sub_ps(_mm256_set1_ps(3.1415927f), r), r);
    r = Select8(_mm256_cmp_ps(y, zero, _CMP_LT_OQ), _mm256_sub_ps(_mm256_set1_ps(6.2831853f), r), r);
    _mm256_storeu_ps(angles + i, _mm256_mul_ps(r, _mm256_set1_ps(57.29578f)));
  }
  return i;
}

// Sixteen centres, so each term's coefficients fit two registers and a lane picks its own with one
// permutation rather than a load: around c = k / 15, |h| <= 1 / 30, the terms left out are below
// 2e-13 of the value.
constexpr int WIDE_STEPS = 15;
constexpr int WIDE_TERMS = 9;
struct WideAtanTable {
  alignas(64) double term[WIDE_TERMS][WIDE_STEPS + 1];
  WideAtanTable() {
    for (int k = 0; k <= WIDE_STEPS; ++k) {
      double coefficient[WIDE_TERMS];
      TaylorTerms(static_cast<long double>(k) / WIDE_STEPS, WIDE_TERMS, coefficient);
      for (int n = 0; n < WIDE_TERMS; ++n) term[n][k] = coefficient[n];
    }
  }
};
const WideAtanTable wideTable;

// Term m's coefficients for each lane's centre.
inline __attribute__((target("avx512f"), always_inline)) __m512d WideTerm(__m512i k, int m) {
  return _mm512_permutex2var_pd(_mm512_load_pd(wideTable.term[m]), k, _mm512_load_pd(wideTable.term[m] + 8));
}
inline __attribute__((target("avx512f"), always_inline)) __m512d Mad8(__m512d a, __m512d b, __m512d c) {
  return _mm512_add_pd(a, _mm512_mul_pd(b, c));
}

// PlanAngles4's steps, eight lanes at a time (AVX-512), with the sixteen-centre table and the
// selects done by masks; answers how many it did. (The conversions take the masked forms, as the
// plain ones leave the compiler warning of a register never set.)
__attribute__((target("avx512f,avx512vl"))) int PlanAngles8(const float* xs, const float* ys, int n, float* angles) {
  const __m512d zero = _mm512_setzero_pd(), one = _mm512_set1_pd(1.0);
  const __m512d steps = _mm512_set1_pd(WIDE_STEPS), half = _mm512_set1_pd(0.5);
  const __m512d step = _mm512_set1_pd(1.0 / WIDE_STEPS);
  const __m512d halfPi = _mm512_set1_pd(HALF_PI), pi = _mm512_set1_pd(PI), nan = _mm512_set1_pd(NAN);
  const __m512d relative = _mm512_set1_pd(RELATIVE_ERROR), tiny = _mm512_set1_pd(1e-300);
  const __m256 turn = _mm256_set1_ps(360.0f), degrees = _mm256_set1_ps(57.29578f);
  const __m512i sign = _mm512_set1_epi64(static_cast<long long>(0x8000000000000000ull));
  int i = 0;
  for (; i + 7 < n; i += 8) {
    const __m512d x = _mm512_maskz_cvtps_pd(0xFF, _mm256_loadu_ps(xs + i));
    const __m512d y = _mm512_maskz_cvtps_pd(0xFF, _mm256_loadu_ps(ys + i));
    const __m512d ax = _mm512_abs_pd(x), ay = _mm512_abs_pd(y);
    const __mmask8 steep = _mm512_cmp_pd_mask(ax, ay, _CMP_LT_OQ);
    const __m512d t = _mm512_div_pd(_mm512_mask_blend_pd(steep, ay, ax), _mm512_mask_blend_pd(steep, ax, ay));
    const __mmask8 usable = _mm512_cmp_pd_mask(t, zero, _CMP_GE_OQ) & _mm512_cmp_pd_mask(t, one, _CMP_LE_OQ);
    const __m512d tc = _mm512_maskz_mov_pd(usable, t);
    const __m256i k32 = _mm512_maskz_cvttpd_epi32(0xFF, _mm512_add_pd(_mm512_mul_pd(tc, steps), half));
    const __m512i k = _mm512_maskz_cvtepi32_epi64(0xFF, k32);
    const __m512d h = _mm512_sub_pd(tc, _mm512_mul_pd(_mm512_maskz_cvtepi32_pd(0xFF, k32), step));
    const __m512d h2 = _mm512_mul_pd(h, h);
    // The terms in pairs, each pair's sum waiting on the next pair's.
    __m512d tail = WideTerm(k, 8);
    tail = Mad8(Mad8(WideTerm(k, 6), h, WideTerm(k, 7)), h2, tail);
    tail = Mad8(Mad8(WideTerm(k, 4), h, WideTerm(k, 5)), h2, tail);
    tail = Mad8(Mad8(WideTerm(k, 2), h, WideTerm(k, 3)), h2, tail);
    __m512d r = Mad8(Mad8(WideTerm(k, 0), h, WideTerm(k, 1)), h2, tail);
    r = _mm512_mask_sub_pd(r, steep, halfPi, r);
    r = _mm512_mask_sub_pd(r, _mm512_cmp_pd_mask(x, zero, _CMP_LT_OQ), pi, r);
    const __m512i signed_ = _mm512_or_si512(_mm512_castpd_si512(r), _mm512_and_si512(_mm512_castpd_si512(y), sign));
    r = _mm512_mask_blend_pd(usable, nan, _mm512_castsi512_pd(signed_));
    const __m512d e = _mm512_add_pd(_mm512_mul_pd(_mm512_abs_pd(r), relative), tiny);
    const __mmask8 sure = _mm256_cmp_ps_mask(_mm512_maskz_cvtpd_ps(0xFF, _mm512_sub_pd(r, e)),
                                             _mm512_maskz_cvtpd_ps(0xFF, _mm512_add_pd(r, e)), _CMP_EQ_OQ);
    if (sure != 0xFF) {
      ScalarAngles(xs + i, ys + i, 8, angles + i);
      continue;
    }
    const __m256 radians = _mm512_maskz_cvtpd_ps(0xFF, r);
    const __m256 a = _mm256_mul_ps(radians, degrees);
    const __m256 b = _mm256_blendv_ps(a, _mm256_add_ps(a, turn), _mm256_cmp_ps(a, _mm256_setzero_ps(), _CMP_LT_OQ));
    _mm256_storeu_ps(angles + i, _mm256_blendv_ps(b, _mm256_sub_ps(b, turn), _mm256_cmp_ps(b, turn, _CMP_GE_OQ)));
  }
  return i;
}

// RoughPlanAngles' steps, sixteen lanes at a time (AVX-512); answers how many it did.
__attribute__((target("avx512f"))) int RoughPlanAngles16(const float* xs, const float* ys, int n, float* angles) {
  const __m512 zero = _mm512_setzero_ps();
  int i = 0;
  for (; i + 15 < n; i += 16) {
    const __m512 x = _mm512_loadu_ps(xs + i), y = _mm512_loadu_ps(ys + i);
    const __m512 ax = _mm512_abs_ps(x), ay = _mm512_abs_ps(y);
    const __mmask16 steep = _mm512_cmp_ps_mask(ax, ay, _CMP_LT_OQ);
    const __m512 t = _mm512_div_ps(_mm512_mask_blend_ps(steep, ay, ax), _mm512_mask_blend_ps(steep, ax, ay));
    const __m512 t2 = _mm512_mul_ps(t, t);
    __m512 r = _mm512_add_ps(_mm512_set1_ps(-0.0851330f), _mm512_mul_ps(t2, _mm512_set1_ps(0.0208351f)));
    r = _mm512_add_ps(_mm512_set1_ps(0.1801410f), _mm512_mul_ps(t2, r));
    r = _mm512_add_ps(_mm512_set1_ps(-0.3302995f), _mm512_mul_ps(t2, r));
    r = _mm512_mul_ps(t, _mm512_add_ps(_mm512_set1_ps(0.9998660f), _mm512_mul_ps(t2, r)));
    r = _mm512_mask_sub_ps(r, steep, _mm512_set1_ps(1.5707963f), r);
    r = _mm512_mask_sub_ps(r, _mm512_cmp_ps_mask(x, zero, _CMP_LT_OQ), _mm512_set1_ps(3.1415927f), r);
    r = _mm512_mask_sub_ps(r, _mm512_cmp_ps_mask(y, zero, _CMP_LT_OQ), _mm512_set1_ps(6.2831853f), r);
    _mm512_storeu_ps(angles + i, _mm512_mul_ps(r, _mm512_set1_ps(57.29578f)));
  }
  return i;
}

// Feature detection may run before other start-up code; it is initialised first.
const bool hasAvx = (__builtin_cpu_init(), __builtin_cpu_supports("avx"));
const bool hasAvx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");

// Lets the wider lanes' steps (which answer how many they did) take what they can, and moves the
// arrays on past it.
void WiderFirst(int (*wider)(const float*, const float*, int, float*), const float*& xs, const float*& ys, int& n,
                float*& angles) {
  const int done = wider(xs, ys, n, angles);
  xs += done;
  ys += done;
  angles += done;
  n -= done;
}

}  // namespace

#endif

// PlanAngleOf's steps for two directions at a time in the two lanes of a register (after the wider
// lanes' steps, where the processor has them), in the same order, so each lane rounds as the
// scalar steps do; the selects stand for its branches.
void PlanAngles(const float* xs, const float* ys, int n, float* angles) {
#if defined(LOO_PLAN_ANGLES_AVX)
  if (hasAvx512) WiderFirst(PlanAngles8, xs, ys, n, angles);
  if (hasAvx) WiderFirst(PlanAngles4, xs, ys, n, angles);
#endif
  const __m128d sign = _mm_set1_pd(-0.0), zero = _mm_setzero_pd(), one = _mm_set1_pd(1.0);
  const __m128d steps = _mm_set1_pd(STEPS), half = _mm_set1_pd(0.5), step = _mm_set1_pd(1.0 / STEPS);
  const __m128d halfPi = _mm_set1_pd(HALF_PI), pi = _mm_set1_pd(PI), nan = _mm_set1_pd(NAN);
  const __m128d relative = _mm_set1_pd(RELATIVE_ERROR), tiny = _mm_set1_pd(1e-300);
  const __m128 turn = _mm_set1_ps(360.0f), degrees = _mm_set1_ps(57.29578f);
  int i = 0;
  for (; i + 1 < n; i += 2) {
    // Two floats as one unaligned 64-bit load (an intrinsic that may alias any type).
    const __m128d x = _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(xs + i))));
    const __m128d y = _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(ys + i))));
    const __m128d ax = _mm_andnot_pd(sign, x), ay = _mm_andnot_pd(sign, y);
    // Steep directions take the angle from the y axis (ties stay flat).
    const __m128d steep = _mm_cmplt_pd(ax, ay);
    const __m128d t = _mm_div_pd(Select(steep, ax, ay), Select(steep, ay, ax));
    // Zero, infinite and not-a-number directions make t 0/0, inf/inf or NaN: such a lane goes on
    // from t = 0 and ends on the library's arc tangent below.
    const __m128d usable = _mm_and_pd(_mm_cmpge_pd(t, zero), _mm_cmple_pd(t, one));
    const __m128d tc = _mm_and_pd(usable, t);
    const __m128i k = _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(tc, steps), half));
    const double* f = table.coefficient[_mm_cvtsi128_si32(k)];
    const double* g = table.coefficient[_mm_cvtsi128_si32(_mm_shuffle_epi32(k, 1))];
    const __m128d h = _mm_sub_pd(tc, _mm_mul_pd(_mm_cvtepi32_pd(k), step));
    const __m128d h2 = _mm_mul_pd(h, h);
    auto term = [f, g](int m) { return _mm_loadh_pd(_mm_load_sd(f + m), g + m); };
    auto mad = [](__m128d a, __m128d b, __m128d c) { return _mm_add_pd(a, _mm_mul_pd(b, c)); };
    const __m128d tail = _mm_add_pd(mad(term(1), h, term(2)), _mm_mul_pd(h2, mad(term(3), h, term(4))));
    __m128d r = mad(term(0), h, tail);
    r = Select(steep, _mm_sub_pd(halfPi, r), r);
    r = Select(_mm_cmplt_pd(x, zero), _mm_sub_pd(pi, r), r);
    // r is at least +0 here, so taking y's sign bit is the negation for a negative y.
    r = Select(usable, _mm_or_pd(r, _mm_and_pd(y, sign)), nan);
    // RoundedAtan2's test in both lanes: where the rounding is in doubt (or r is NaN), both go the
    // scalar way.
    const __m128d e = _mm_add_pd(_mm_mul_pd(_mm_andnot_pd(sign, r), relative), tiny);
    const __m128 sure = _mm_cmpeq_ps(_mm_cvtpd_ps(_mm_sub_pd(r, e)), _mm_cvtpd_ps(_mm_add_pd(r, e)));
    if ((_mm_movemask_ps(sure) & 3) != 3) {
      ScalarAngles(xs + i, ys + i, 2, angles + i);
      continue;
    }
    const __m128 radians = _mm_cvtpd_ps(r);
    // DegreesInTurn in both lanes.
    const __m128 a = _mm_mul_ps(radians, degrees);
    const __m128 b = Select(_mm_cmplt_ps(a, _mm_setzero_ps()), _mm_add_ps(a, turn), a);
    _mm_storel_pi(reinterpret_cast<__m64*>(angles + i), Select(_mm_cmpge_ps(b, turn), _mm_sub_ps(b, turn), b));
  }
  ScalarAngles(xs + i, ys + i, n - i, angles + i);
}

void RoughPlanAngles(const float* xs, const float* ys, int n, float* angles) {
#if defined(LOO_PLAN_ANGLES_AVX)
  if (hasAvx512) WiderFirst(RoughPlanAngles16, xs, ys, n, angles);
  if (hasAvx) WiderFirst(RoughPlanAngles8, xs, ys, n, angles);
#endif
  const __m128 sign = _mm_set1_ps(-0.0f), zero = _mm_setzero_ps();
  int i = 0;
  for (; i + 3 < n; i += 4) {
    const __m128 x = _mm_loadu_ps(xs + i), y = _mm_loadu_ps(ys + i);
    const __m128 ax = _mm_andnot_ps(sign, x), ay = _mm_andnot_ps(sign, y);
    const __m128 steep = _mm_cmplt_ps(ax, ay);
    const __m128 t = _mm_div_ps(Select(steep, ax, ay), Select(steep, ay, ax));
    const __m128 t2 = _mm_mul_ps(t, t);
    auto mad = [](float a, __m128 b, __m128 c) { return _mm_add_ps(_mm_set1_ps(a), _mm_mul_ps(b, c)); };
    __m128 r = _mm_mul_ps(
        t, mad(0.9998660f, t2, mad(-0.3302995f, t2, mad(0.1801410f, t2, mad(-0.0851330f, t2, _mm_set1_ps(0.0208351f))))));
    r = Select(steep, _mm_sub_ps(_mm_set1_ps(1.5707963f), r), r);
    r = Select(_mm_cmplt_ps(x, zero), _mm_sub_ps(_mm_set1_ps(3.1415927f), r), r);
    r = Select(_mm_cmplt_ps(y, zero), _mm_sub_ps(_mm_set1_ps(6.2831853f), r), r);
    _mm_storeu_ps(angles + i, _mm_mul_ps(r, _mm_set1_ps(57.29578f)));
  }
  for (; i < n; ++i) angles[i] = RoughPlanAngleOf(xs[i], ys[i]);
}

#else

void RoughPlanAngles(const float* xs, const float* ys, int n, float* angles) {
  for (int i = 0; i < n; ++i) angles[i] = RoughPlanAngleOf(xs[i], ys[i]);
}

void PlanAngles(const float* xs, const float* ys, int n, float* angles) { ScalarAngles(xs, ys, n, angles); }

#endif

double Atan2Approx(double y, double x) {
  const double ax = std::fabs(x), ay = std::fabs(y);
  if (!(ax < HUGE_VAL && ay < HUGE_VAL) || (ax == 0.0 && ay == 0.0)) return std::atan2(y, x);
  double r = ay <= ax ? AtanUnit(ay / ax) : HALF_PI - AtanUnit(ax / ay);
  if (std::signbit(x)) r = PI - r;
  return std::signbit(y) ? -r : r;
}

float PlanAngleOf(float x, float y) {
  return DegreesInTurn(RoundedAtan2(Atan2Approx(y, x), y, x));
}

}  // namespace BathroomRunGame
