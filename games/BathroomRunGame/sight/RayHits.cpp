#include "games/BathroomRunGame/sight/RayHits.h"

#include <cmath>

#include "framework/math/MathUtils.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace BathroomRunGame {

using engine::Vector2;

namespace {

// The smallest float at least MathUtils::EPS: a float's magnitude is at least EPS exactly when it
// is at least this (no float lies between them).
float SmallestFloatAtLeastEps() {
  float f = static_cast<float>(MathUtils::EPS);
  if (static_cast<double>(f) < MathUtils::EPS) f = std::nextafter(f, INFINITY);
  return f;
}
const float notParallel = SmallestFloatAtLeastEps();

}  // namespace

void RayHits::Resize(int n) {
  // Whole groups of four, the spare lanes harmless numbers.
  const size_t lanes = static_cast<size_t>((n + 3) & ~3);
  if (rayX.size() >= lanes) return;
  for (auto* v : {&rayX, &rayY, &fromX, &fromY, &toX, &toY, &hitX, &hitY}) v->assign(lanes, 0.0f);
  rayX.assign(lanes, 1.0f);
  toY.assign(lanes, 1.0f);
}

void RayHits::Compute(Vector2 p, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128 px = _mm_set1_ps(p.x), py = _mm_set1_ps(p.y);
  const __m128 sign = _mm_set1_ps(-0.0f), threshold = _mm_set1_ps(notParallel);
  for (; i < n; i += 4) {
    const __m128 rx = _mm_loadu_ps(&rayX[i]), ry = _mm_loadu_ps(&rayY[i]);
    const __m128 ax = _mm_loadu_ps(&fromX[i]), ay = _mm_loadu_ps(&fromY[i]);
    const __m128 dx = _mm_sub_ps(_mm_loadu_ps(&toX[i]), ax), dy = _mm_sub_ps(_mm_loadu_ps(&toY[i]), ay);
    const __m128 wx = _mm_sub_ps(ax, px), wy = _mm_sub_ps(ay, py);
    const __m128 m = _mm_sub_ps(_mm_mul_ps(ry, dx), _mm_mul_ps(rx, dy));
    const __m128 t = _mm_div_ps(_mm_sub_ps(_mm_mul_ps(rx, wy), _mm_mul_ps(ry, wx)), m);
    _mm_storeu_ps(&hitX[i], _mm_add_ps(ax, _mm_mul_ps(dx, t)));
    _mm_storeu_ps(&hitY[i], _mm_add_ps(ay, _mm_mul_ps(dy, t)));
    // A ray (nearly) parallel to its wall, or a spare lane: the library's own way.
    const int parallel = _mm_movemask_ps(_mm_cmpnge_ps(_mm_andnot_ps(sign, m), threshold));
    if (parallel == 0) continue;
    for (int l = 0; l < 4 && i + l < n; ++l) {
      if ((parallel >> l) & 1) {
        const int k = i + l;
        const Vector2 hit =
            MathUtils::RaySegmentIntersectionAlong(p, {rayX[k], rayY[k]}, {fromX[k], fromY[k]}, {toX[k], toY[k]});
        hitX[k] = hit.x;
        hitY[k] = hit.y;
      }
    }
  }
#endif
  for (; i < n; ++i) {
    const Vector2 hit =
        MathUtils::RaySegmentIntersectionAlong(p, {rayX[i], rayY[i]}, {fromX[i], fromY[i]}, {toX[i], toY[i]});
    hitX[i] = hit.x;
    hitY[i] = hit.y;
  }
}

}  // namespace BathroomRunGame
