/*
 * Turns a ray hit into paint on the hit object's canvas, then passes the canvas's running total to
 * SetTotalNumber, which tells the game when it differs from the stored one.
 */
#include "games/CleanToiletGame/MousePainter.h"

#include "games/CleanToiletGame/Game.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/paint/PaintCanvas.h"

namespace CleanToiletGame {

using engine::paint::PaintCanvas;

void MousePainter::Start() { PaintCanvas::ResetAll(); }

bool MousePainter::Process(const engine::RaycastHit& hit) {
  PaintCanvas* canvas = PaintCanvas::Find(hit.gameObject());
  if (!canvas) return false;
  const bool painted = LooGames::PaintAtHit(*canvas, brush, useMethodType, erase, hit);
  SetTotalNumber(canvas->totalNumber);
  return painted;
}

void MousePainter::SetTotalNumber(int value) {
  if (value == _totalNumber) return;
  // OnScore runs first, so TotalNumber still gives the old count inside it.
  if (Game* g = GetGame()) g->OnScore();
  _totalNumber = value;
}

}  // namespace CleanToiletGame
