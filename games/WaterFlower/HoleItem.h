// A hole dug before play: its local (x, y) is read as a world point (its parent sits at the
// origin) and a circle of radius R is taken out of every sand item there.
#pragma once

#include "games/WaterFlower/GameItem.h"

namespace WaterFlower {

class HoleItem : public GameItem {
 public:
  float R = 1.0f;
};

}  // namespace WaterFlower
