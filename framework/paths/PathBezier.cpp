/*
 * Edits and samples a chain of cubic Bezier segments held in one flat point list. Anchors sit at
 * multiples of 3 with two controls between neighbours, and a closed path ends with two extra
 * controls leading back to point 0. Each edit has to keep that layout, since the index arithmetic
 * here depends on it. In automatic mode controls are derived from the anchors; otherwise moving
 * one control realigns its partner.
 */
#include "framework/paths/PathBezier.h"

#include <cmath>

#include "framework/common/Logger.h"
#include "framework/paths/Bezier.h"

using engine::Vector2;

PathBezier::PathBezier(Vector2 centre)
    : points{centre + Vector2(-1, 0), centre + Vector2(-0.5f, 0.5f), centre + Vector2(0.5f, -0.5f),
             centre + Vector2(1, 0)} {}

void PathBezier::SetIsClosed(bool closed) {
  if (closed == isClosed || points.size() < 2) return;
  isClosed = closed;
  if (isClosed) {
    const size_t n = points.size();
    // Twice the anchor minus its control mirrors the control through the anchor, keeping the curve
    // smooth there: anchor (4, 0) and control (3, 1) give (5, -1).
    points.push_back(points[n - 1] * 2.0f - points[n - 2]);
    points.push_back(points[0] * 2.0f - points[1]);
    if (autoSetControlPoints) {
      AutoSetAnchorControlPoints(0);
      // After two points were added, this is the former last anchor: 4 points become 6, and 6 - 3
      // = 3.
      AutoSetAnchorControlPoints(NumPoints() - 3);
    }
  } else {
    points.resize(points.size() - 2);
    if (autoSetControlPoints) AutoSetStartAndEndControls();
  }
}

void PathBezier::SetAutoSetControlPoints(bool on) {
  if (on == autoSetControlPoints) return;
  autoSetControlPoints = on;
  if (on) AutoSetAllControlPoints();
}

void PathBezier::AddSegment(Vector2 anchorPos) {
  if (points.size() < 2) return;
  // Assumes the last point is an anchor, as on an open path.
  const Vector2 c1 = points[points.size() - 1] * 2.0f - points[points.size() - 2];
  points.push_back(c1);
  points.push_back((c1 + anchorPos) * 0.5f);
  points.push_back(anchorPos);
  if (autoSetControlPoints) AutoSetAllAffectedControlPoints(NumPoints() - 1);
}

void PathBezier::SplitSegment(Vector2 anchorPos, int segmentIndex) {
  const int at = segmentIndex * 3 + 2;
  if (segmentIndex < 0 || at > NumPoints()) return;
  // Inserting after the segment's first control puts the new anchor at a multiple of 3: index 3
  // for segment 0. The two zero controls are placeholders that both branches below overwrite.
  points.insert(points.begin() + at, {Vector2(), anchorPos, Vector2()});
  if (autoSetControlPoints) {
    AutoSetAllAffectedControlPoints(segmentIndex * 3 + 3);
  } else {
    AutoSetAnchorControlPoints(segmentIndex * 3 + 3);
  }
}

void PathBezier::DeleteSegment(int anchorIndex) {
  // An open path keeps at least one segment and a closed one at least two.
  if (!(NumSegments() > 2 || (!isClosed && NumSegments() > 1))) return;
  if (anchorIndex < 0 || anchorIndex >= NumPoints() || anchorIndex % 3 != 0) return;
  auto erase3 = [&](int from) { points.erase(points.begin() + from, points.begin() + from + 3); };
  if (anchorIndex == 0) {
    // Old anchor 3 becomes the first anchor, so its incoming control, points[2], moves to the end
    // of the list, where a closed path keeps it.
    if (isClosed) points[points.size() - 1] = points[2];
    erase3(0);
  } else if (anchorIndex == NumPoints() - 1 && !isClosed) {
    erase3(anchorIndex - 2);
  } else {
    // Removes the anchor with the control on each side; deleting anchor 3 drops 2 to 4 and leaves
    // 1 and 5 as the joined segment's controls.
    erase3(anchorIndex - 1);
  }
}

void PathBezier::MovePoint(int i, Vector2 pos) {
  if (i < 0 || i >= NumPoints()) return;
  const Vector2 delta = pos - points[i];
  const bool anchor = i % 3 == 0;
  // Automatic controls follow from the anchors, so they cannot be dragged.
  if (!anchor && autoSetControlPoints) return;
  points[i] = pos;
  if (autoSetControlPoints) {
    AutoSetAllAffectedControlPoints(i);
    return;
  }
  if (anchor) {
    if (i + 1 < NumPoints() || isClosed) points[LoopIndex(i + 1)] += delta;
    if (i - 1 >= 0 || isClosed) points[LoopIndex(i - 1)] += delta;
    return;
  }
  const bool nextIsAnchor = (i + 1) % 3 == 0;
  // The partner is the control across the shared anchor: 2 and 4 are partners around anchor 3.
  const int partner = nextIsAnchor ? i + 2 : i - 2;
  const int anchorIndex = nextIsAnchor ? i + 1 : i - 1;
  if ((partner >= 0 && partner < NumPoints()) || isClosed) {
    const Vector2 a = points[LoopIndex(anchorIndex)];
    const float dst = (a - points[LoopIndex(partner)]).magnitude();
    const Vector2 dir = (a - pos).normalized();
    // The partner turns to stay in line but keeps its own distance: with the anchor at (0, 0),
    // moving a control to (-2, 0) puts a partner of length 1 at (1, 0).
    points[LoopIndex(partner)] = a + dir * dst;
  }
}

std::array<Vector2, 4> PathBezier::GetPointsInSegment(int i) const {
  return {points[i * 3], points[i * 3 + 1], points[i * 3 + 2], points[LoopIndex(i * 3 + 3)]};
}

std::optional<std::vector<Vector2>> PathBezier::CalculateEvenlySpacedPoints(float spacing, float resolution) const {
  if (points.empty()) return std::nullopt;
  if (!(spacing > 0.0f) || !(resolution > 0.0f)) {
    Brivolt::Logger::Warning(" even sampling needs a positive spacing and resolution", "[PathBezier]");
    return std::nullopt;
  }
  std::vector<Vector2> out{points[0]};
  Vector2 previous = points[0];
  // Carried across segments, so the spacing does not restart at anchors.
  float run = 0.0f;
  for (int s = 0; s < NumSegments(); ++s) {
    const std::array<Vector2, 4> p = GetPointsInSegment(s);
    const float net = Vector2::Distance(p[0], p[1]) + Vector2::Distance(p[1], p[2]) + Vector2::Distance(p[2], p[3]);
    // The length estimate is the chord plus half the control polygon: chord 2 and polygon 4 give
    // 4, or 40 steps at resolution 1.
    const float estimated = Vector2::Distance(p[0], p[3]) + net / 2.0f;
    const int divisions = static_cast<int>(std::ceil(estimated * resolution * 10.0f));
    // A segment of no length still takes one step, landing on its end.
    const float step = divisions > 0 ? 1.0f / static_cast<float>(divisions) : 2.0f;
    float t = 0.0f;
    while (t <= 1.0f) {
      t += step;
      // t may pass 1 on the last step; the clamped evaluation then lands on the segment's end.
      const Vector2 q = Bezier::EvaluateCubic(p[0], p[1], p[2], p[3], t);
      run += Vector2::Distance(previous, q);
      while (run >= spacing) {
        run -= spacing;
        // Steps back from q by the overshoot. With spacing 1, run 0.8 and a step from x = 0 to
        // 0.5, run reaches 1.3, so the point lies 0.3 back at x = 0.2.
        const Vector2 point = q + (previous - q).normalized() * run;
        out.push_back(point);
        previous = point;
      }
      previous = q;
    }
  }
  return out;
}

void PathBezier::AutoSetAllControlPoints() {
  for (int i = 0; i < NumPoints(); i += 3) AutoSetAnchorControlPoints(i);
  AutoSetStartAndEndControls();
}

void PathBezier::AutoSetAllAffectedControlPoints(int anchorIndex) {
  // The neighbouring anchors are redone too, because their directions depend on this one.
  for (int j = anchorIndex - 3; j <= anchorIndex + 3; j += 3) {
    if ((j >= 0 && j < NumPoints()) || isClosed) AutoSetAnchorControlPoints(LoopIndex(j));
  }
  AutoSetStartAndEndControls();
}

void PathBezier::AutoSetAnchorControlPoints(int k) {
  const Vector2 a = points[k];
  Vector2 dir;
  float d0 = 0.0f, d1 = 0.0f;
  if (k - 3 >= 0 || isClosed) {
    const Vector2 offset = points[LoopIndex(k - 3)] - a;
    dir += offset.normalized();
    d0 = offset.magnitude();
  }
  if (k + 3 < NumPoints() || isClosed) {
    const Vector2 offset = points[LoopIndex(k + 3)] - a;
    dir -= offset.normalized();
    d1 = -offset.magnitude();
  }
  // d0 is positive and d1 negative, so the controls fall on opposite sides, each at half the
  // distance to its neighbour. Neighbours at x = -2 and 4 around 0 give direction -1 and controls
  // at -1 and 2.
  dir.Normalize();
  if ((k - 1 >= 0 && k - 1 < NumPoints()) || isClosed) points[LoopIndex(k - 1)] = a + dir * d0 * 0.5f;
  if ((k + 1 >= 0 && k + 1 < NumPoints()) || isClosed) points[LoopIndex(k + 1)] = a + dir * d1 * 0.5f;
}

void PathBezier::AutoSetStartAndEndControls() {
  if (isClosed || points.size() < 4) return;
  const size_t n = points.size();
  // Reads the inner controls, so the anchor pass must run first.
  points[1] = (points[0] + points[2]) * 0.5f;
  points[n - 2] = (points[n - 1] + points[n - 3]) * 0.5f;
}
