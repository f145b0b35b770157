#pragma once
// Where rays from one viewer meet the lines of walls, four at a time: each bit for bit
// MathUtils::RaySegmentIntersectionAlong, whose steps it takes in the same order.
#include <vector>

#include "platform/engine/math/Vector2.h"

namespace BathroomRunGame {

class RayHits {
 public:
  // Room for n rays, whatever was set before.
  void Resize(int n);
  // Ray i: direction r, the wall from p0 to p1.
  void Set(int i, engine::Vector2 r, engine::Vector2 p0, engine::Vector2 p1) {
    rayX[i] = r.x;
    rayY[i] = r.y;
    fromX[i] = p0.x;
    fromY[i] = p0.y;
    toX[i] = p1.x;
    toY[i] = p1.y;
  }
  // Every ray set, from viewer p.
  void Compute(engine::Vector2 p, int n);
  engine::Vector2 Hit(int i) const { return {hitX[i], hitY[i]}; }

 private:
  std::vector<float> rayX, rayY, fromX, fromY, toX, toY, hitX, hitY;
};

}  // namespace BathroomRunGame
