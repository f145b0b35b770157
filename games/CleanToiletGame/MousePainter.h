// Paints (or erases) the cleaned object's canvas where the water meets it, and reports each
// change of the canvas's cleaned-cell count to the game.
#pragma once

#include "games/CleanToiletGame/GameItem.h"
#include "games/common/SurfacePaint.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/paint/Brush.h"

namespace engine {
class Camera;
struct RaycastHit;
}  // namespace engine

namespace CleanToiletGame {

class MousePainter : public GameItem {
 public:
  using UseMethodType = LooGames::PaintMethod;

  engine::paint::Brush brush;
  UseMethodType useMethodType = UseMethodType::RaycastHitInfo;
  bool erase = false;
  engine::Ref<engine::Camera> _cam;  // not read

  // Paints at a physics ray hit; false when the hit object has no canvas.
  bool Process(const engine::RaycastHit& hit);

  int TotalNumber() const { return _totalNumber; }
  // A change calls the game's OnScore once (not once per cell of difference).
  void SetTotalNumber(int value);

 protected:
  void Start() override;

 private:
  int _totalNumber = 0;
};

}  // namespace CleanToiletGame
