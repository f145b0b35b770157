#include "games/BathroomRunGame/sight/PlanAngle.h"

#include <cmath>

namespace BathroomRunGame {

namespace {

constexpr int STEPS = 16;
constexpr double HALF_PI = 1.5707963267948966;
constexpr double PI = 3.141592653589793;

struct AtanTable {
  double value[STEPS + 1];
  AtanTable() {
    for (int k = 0; k <= STEPS; ++k) value[k] = std::atan(static_cast<double>(k) / STEPS);
  }
};
const AtanTable table;

// atan(t) for t in [0, 1]: a table entry at the nearest sixteenth and a short series for the rest
// (|u| <= 1/32, so the first term left out is below 1e-17).
double AtanUnit(double t) {
  const int k = static_cast<int>(t * STEPS + 0.5);
  const double c = static_cast<double>(k) / STEPS;
  const double u = (t - c) / (1.0 + t * c);
  const double u2 = u * u;
  return table.value[k] + u * (1.0 + u2 * (-1.0 / 3.0 + u2 * (1.0 / 5.0 + u2 * (-1.0 / 7.0 + u2 * (1.0 / 9.0)))));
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
