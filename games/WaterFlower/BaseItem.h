// An item placed by its own values: Draw applies Position and Rotate (degrees about the viewing
// axis) as its local placement and redraws every contour shape below it.
#pragma once

#include "games/WaterFlower/GameItem.h"
#include "platform/engine/math/Vector3.h"

namespace WaterFlower {

class BaseItem : public GameItem {
 public:
  engine::Vector3 Position;
  float Rotate = 0.0f;

  virtual void Draw();

 protected:
  void ApplyPlacement();
};

}  // namespace WaterFlower
