#pragma once
// A piecewise cubic Bezier path in the plane: anchors at indices 0, 3, 6, ..., each followed by
// the two controls of the segment that leaves it. A closed path has two more controls after its
// last anchor, shaping a segment back to the first. Engine-free: plain points only.
#include <array>
#include <optional>
#include <vector>

#include "platform/engine/math/Vector2.h"

class PathBezier {
 public:
  using Vector2 = engine::Vector2;

  // Around `centre`: (-1, 0), (-0.5, 0.5), (0.5, -0.5), (1, 0) from it; open; controls by hand.
  explicit PathBezier(Vector2 centre = Vector2());

  // Point i, read and written with no automatic follow-up.
  Vector2& Item(int i) { return points[static_cast<size_t>(i)]; }
  Vector2 Item(int i) const { return points[static_cast<size_t>(i)]; }

  bool IsClosed() const { return isClosed; }
  void SetIsClosed(bool closed);
  bool AutoSetControlPoints() const { return autoSetControlPoints; }
  void SetAutoSetControlPoints(bool on);
  int NumPoints() const { return static_cast<int>(points.size()); }
  int NumSegments() const { return NumPoints() / 3; }

  void AddSegment(Vector2 anchorPos);
  void SplitSegment(Vector2 anchorPos, int segmentIndex);
  // Only when more than 2 segments remain (more than 1 on an open path); otherwise nothing.
  void DeleteSegment(int anchorIndex);
  void MovePoint(int i, Vector2 pos);
  std::array<Vector2, 4> GetPointsInSegment(int i) const;

  // Points every `spacing` along the path, starting with the first anchor; none for an empty
  // path, or for a spacing or resolution that is not positive (that would never finish).
  std::optional<std::vector<Vector2>> CalculateEvenlySpacedPoints(float spacing, float resolution = 1.0f) const;

  // The stored form (the scene keeps these three).
  std::vector<Vector2> points;
  bool isClosed = false;
  bool autoSetControlPoints = false;

 private:
  int LoopIndex(int i) const { return (i + NumPoints()) % NumPoints(); }
  bool InRange(int i) const { return (i >= 0 && i < NumPoints()) || isClosed; }
  void AutoSetAllControlPoints();
  void AutoSetAllAffectedControlPoints(int anchorIndex);
  void AutoSetAnchorControlPoints(int anchorIndex);
  void AutoSetStartAndEndControls();
};
