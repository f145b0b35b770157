/*
 * Answers queries over a path's points, by index, by nearness or as a world-space plan, and turns
 * a flat direction into a heading.
 */
#include "games/BathroomRunGame/Path.h"

#include <cmath>

#include "games/BathroomRunGame/GameItem.h"
#include "platform/engine/object/GameObject.h"

namespace BathroomRunGame {

using engine::Vector2;
using engine::Vector3;

// Degrees from +z towards +x: (0, 1) gives 0 and (1, 0) gives 90.
float HeadingOf(float x, float z) { return std::atan2(x, z) * 57.29578f; }

Vector3 Path::GetPoint(int index) const {
  if (index < 0 || index >= GetNumPoints()) return Vector3::zero();
  return points[index];
}

// Compares raw points, so position must be in the same frame as they are.
int Path::GetNearestPointId(Vector3 position) const {
  int best = -1;
  float bestDistance = 0;
  for (int i = 0; i < GetNumPoints(); ++i) {
    const float d = Vector3::Distance(points[i], position);
    if (best < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

void Path::Get2DPoints(std::vector<Vector2>& out) const {
  out.clear();
  for (const Vector3& p : points) {
    const Vector3 w = transform->TransformPoint(p);
    out.emplace_back(w.x, w.z);
  }
}

}  // namespace BathroomRunGame
