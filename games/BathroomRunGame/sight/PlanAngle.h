#pragma once
// Plan angles for the sight walk, which takes one per distinct piece end it visits: the same float
// as MathUtils::GetNormalizeAngle (double atan2 rounded to float, in degrees within [0, 360)),
// several times cheaper than the library's atan2.
namespace BathroomRunGame {

// atan2(y, x) in radians, within a few double ulps of the exact value.
double Atan2Approx(double y, double x);
// Bit for bit MathUtils::GetNormalizeAngle(x, y).
float PlanAngleOf(float x, float y);
// PlanAngleOf of n directions (xs[i], ys[i]) into angles[i], eight, four or two at a time (the
// widest the processor has) and without a branch on where they point.
void PlanAngles(const float* xs, const float* ys, int n, float* angles);

// A cheap plan angle in degrees, within 0.001 degrees of PlanAngleOf, for tests that keep a margin
// (a fifth degree odd polynomial for the arc tangent on [0, 1], in floats: their rounding adds far
// less); NaN for a zero direction.
float RoughPlanAngleOf(float x, float y);
// RoughPlanAngleOf of n directions, sixteen, eight or four at a time.
void RoughPlanAngles(const float* xs, const float* ys, int n, float* angles);

}  // namespace BathroomRunGame
