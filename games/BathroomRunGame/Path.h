// A list of points: a guard's route (world positions) or an obstacle's outline (points in the
// path object's own frame). isLoop only says whether a drawing of the path closes the loop.
#pragma once

#include <vector>

#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"

namespace BathroomRunGame {

class Path : public engine::Component {
 public:
  bool isLoop = false;
  std::vector<engine::Vector3> points;

  int GetNumPoints() const { return static_cast<int>(points.size()); }
  // The raw point of an index; the origin for an index out of range.
  engine::Vector3 GetPoint(int index) const;
  // The index of the point nearest to position (3D distance, the first of equal ones); -1 when empty.
  int GetNearestPointId(engine::Vector3 position) const;
  // Clears out, then adds each point carried to world space as a plan point (x, z).
  void Get2DPoints(std::vector<engine::Vector2>& out) const;
};

}  // namespace BathroomRunGame
