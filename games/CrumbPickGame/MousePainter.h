// Rubs a surface's dirt mask away where the held pointer's ray meets it (the cleaning levels'
// painting, shared with them). Disabled once its surface is clean.
#pragma once

#include "games/CrumbPickGame/GameItem.h"
#include "games/common/SurfacePaint.h"
#include "platform/render/paint/Brush.h"

namespace engine {
struct RaycastHit;
}

namespace CrumbPickGame {

class MousePainter : public GameItem {
 public:
  using UseMethodType = LooGames::PaintMethod;

  engine::paint::Brush brush;
  UseMethodType useMethodType = UseMethodType::RaycastHitInfo;
  bool erase = true;

  // Paints at a physics ray hit; false when the hit object has no enabled canvas.
  bool Process(const engine::RaycastHit& hit);
  int TotalNumber() const { return _totalNumber; }

 private:
  int _totalNumber = 0;
};

}  // namespace CrumbPickGame
