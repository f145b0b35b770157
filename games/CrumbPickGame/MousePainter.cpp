/*
 * Sends a ray hit on to the paint canvas of the object it struck, using the brush settings held
 * here, and copies that canvas's total even when nothing was painted.
 */
#include "games/CrumbPickGame/MousePainter.h"

#include "platform/physics/RaycastHit.h"
#include "platform/render/paint/PaintCanvas.h"

namespace CrumbPickGame {

bool MousePainter::Process(const engine::RaycastHit& hit) {
  engine::paint::PaintCanvas* canvas = engine::paint::PaintCanvas::Find(hit.gameObject());
  if (!canvas || !canvas->enabled()) return false;
  const bool painted = LooGames::PaintAtHit(*canvas, brush, useMethodType, erase, hit);
  _totalNumber = canvas->totalNumber;
  return painted;
}

}  // namespace CrumbPickGame
