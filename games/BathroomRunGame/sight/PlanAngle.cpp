#include "games/BathroomRunGame/sight/PlanAngle.h"

#include <cmath>

namespace BathroomRunGame {

namespace {

constexpr int STEPS = 128;
constexpr int TERMS = 7;
constexpr double HALF_PI = 1.5707963267948966;
constexpr double PI = 3.141592653589793;

// atan(c + h) = sum of coefficient[n] * h^n around each c = k / STEPS, |h| <= 1 / (2 * STEPS): the
// first term left out is below 2^-49 of the value. The coefficients come from those of
// atan'(c + h) = 1 / (1 + c^2 + 2ch + h^2), worked out in long double once.
struct AtanTable {
  double coefficient[STEPS + 1][TERMS];
  AtanTable() {
    for (int k = 0; k <= STEPS; ++k) {
      const long double c = static_cast<long double>(k) / STEPS;
      const long double a = 1.0L + c * c, b = 2.0L * c;
      long double g[TERMS];
      g[0] = 1.0L / a;
      g[1] = -b * g[0] / a;
      for (int n = 2; n < TERMS; ++n) g[n] = -(b * g[n - 1] + g[n - 2]) / a;
      coefficient[k][0] = static_cast<double>(std::atan(c));
      for (int n = 1; n < TERMS; ++n) coefficient[k][n] = static_cast<double>(g[n - 1] / n);
    }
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
  const double tail = (f[1] + h * f[2]) + h2 * ((f[3] + h * f[4]) + h2 * (f[5] + h * f[6]));
  return f[0] + h * tail;
}

// The engine's Atan2: double precision rounded to float.
float Atan2Float(float y, float x) {
  const double r = Atan2Approx(y, x);
  // When the approximation's error bound could straddle a float rounding boundary, ask the library.
  const double e = 1e-14 * std::fabs(r) + 1e-300;
  if (static_cast<float>(r - e) == static_cast<float>(r + e)) return static_cast<float>(r);
  return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

}  // namespace

double Atan2Approx(double y, double x) {
  const double ax = std::fabs(x), ay = std::fabs(y);
  if (!(ax < HUGE_VAL && ay < HUGE_VAL) || (ax == 0.0 && ay == 0.0)) return std::atan2(y, x);
  double r = ay <= ax ? AtanUnit(ay / ax) : HALF_PI - AtanUnit(ax / ay);
  if (std::signbit(x)) r = PI - r;
  return std::signbit(y) ? -r : r;
}

float PlanAngleOf(float x, float y) {
  // NormalizeAngle's loops run at most once here: the arc tangent stays within half a turn.
  float a = Atan2Float(y, x) * 57.29578f;
  if (a < 0.0f) a += 360.0f;
  return a >= 360.0f ? a - 360.0f : a;  // a tiny negative angle rounds up to a whole turn
}

}  // namespace BathroomRunGame
