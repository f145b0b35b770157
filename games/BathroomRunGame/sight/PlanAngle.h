#pragma once
// Plan angles for the sight walk, which takes one per distinct piece end it visits: the same float
// as MathUtils::GetNormalizeAngle (double atan2 rounded to float, in degrees within [0, 360)),
// several times cheaper than the library's atan2.
namespace BathroomRunGame {

// atan2(y, x) in radians, within a few double ulps of the exact value.
double Atan2Approx(double y, double x);
// Bit for bit MathUtils::GetNormalizeAngle(x, y).
float PlanAngleOf(float x, float y);
// PlanAngleOf of two directions at once, without a branch on where they point.
void PlanAnglePair(float x0, float y0, float x1, float y1, float& angle0, float& angle1);

}  // namespace BathroomRunGame
