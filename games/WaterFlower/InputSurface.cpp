/*
 * Passes presses and releases of the primary pointer on to the controller and drops them when the
 * controller reference is empty.
 */
#include "games/WaterFlower/InputSurface.h"

#include "games/WaterFlower/Game.h"

namespace WaterFlower {

void InputSurface::OnPointerDown(engine::PointerEventData& data) {
  if (data.pointerId > 0) return;  // only the primary pointer plays
  if (Game* g = game.Get()) g->OnClick();
}

void InputSurface::OnPointerUp(engine::PointerEventData& data) {
  if (data.pointerId > 0) return;
  if (Game* g = game.Get()) g->OnClickDone();
}

}  // namespace WaterFlower
