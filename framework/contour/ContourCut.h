#pragma once
// Subtracting a cut (capsule, circle, quadrilateral) from a shape's contours. Engine-free: the
// shape component wraps this and redraws afterwards.
#include <vector>

#include "framework/contour/ContourMath.h"

namespace contour {

// Where a cut crosses an existing contour.
struct CrossPoint {
  Vector3 NewPoint;    // the crossing, z = 0
  int idContour = -1;  // the existing contour
  int j = -1;          // that contour's vertex after the crossing
  int j_prev = -1;
  int last_j = -1;  // the cut's vertex after the crossing
  int last_j_prev = -1;
  bool isIN = false;      // the existing contour enters the cut here
  bool isSelect = false;  // already used by the walk
};

// A capsule of radius R from c1 to c2 (a 20-point circle when they are equal), points on the
// 0.001 grid at depth z, running clockwise.
Contour MakeCapsuleContour(Vector2 c1, Vector2 c2, float R, float z);
// Four corners at depth z, not snapped, running clockwise.
Contour MakeQuadContour(Vector2 a, Vector2 b, Vector2 c, Vector2 d, float z);
void MakeClockwise(Contour& c);

struct CutScratch {
  std::vector<CrossPoint> crossPoint;
  std::vector<int> delContours;
};

// Subtracts the last contour (the cut, clockwise) from the others (counter-clockwise). New points
// get depth z. Answers true when new contours were traced or a hole was bridged (also when the
// cleaning left none, or the tracing reproduced the cut and was undone); false when the cut only
// removed itself and the contours lying wholly inside it, or could not be bridged as a hole.
bool ReContours(std::vector<Contour>& contours, float z, CutScratch& scratch);

// The x-y bounds of the contours with depth [min z, max z + H]; false when there are no points.
bool ContourBounds(const std::vector<Contour>& contours, float H, Vector3& min, Vector3& max);

// A plain shape: contours, depth of the front face and of the walls, and the cut operations in
// the shape's own frame. After each cut the contours are turned counter-clockwise, as drawing
// would do. The box test against the shape's bounds is the caller's.
class ContourShape {
 public:
  std::vector<Contour> points;
  float Z = 0.0f;
  float H = 1.0f;
  CutScratch scratch;

  void SetRectangle(Vector2 halfSize);
  // Whether the cut's box (its x-y box, depth Z to Z + H) meets the shape's bounds, as they were
  // at the last cut, SetRectangle or UpdateBounds.
  bool BoxMeets(Vector2 min, Vector2 max) const;
  // Call after changing `points` by hand.
  void UpdateBounds();
  bool CutCapsule(Vector2 c1, Vector2 c2, float R);
  // False (nothing done) for a degenerate quadrilateral: a == b or c == d.
  bool CutQuad(Vector2 a, Vector2 b, Vector2 c, Vector2 d);
  // Total area of the contours (absolute, summed).
  double Area() const;

 private:
  bool Subtract(Contour cut);

  bool hasBounds = false;
  Vector3 boundsMin, boundsMax;
};

}  // namespace contour
