#include "games/CleanToiletGame/MousePainter.h"

#include "games/CleanToiletGame/Game.h"
#include "platform/engine/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/paint/PaintCanvas.h"

namespace CleanToiletGame {

using engine::paint::PaintCanvas;

void MousePainter::Start() { PaintCanvas::ResetAll(); }

bool MousePainter::Process(const engine::RaycastHit& hit) {
  PaintCanvas* canvas = PaintCanvas::Find(hit.gameObject());
  if (!canvas) return false;
  bool painted = false;
  switch (useMethodType) {
    case UseMethodType::RaycastHitInfo:
      painted = canvas->Paint(&brush, hit, erase);
      break;
    case UseMethodType::WorldPoint:
      painted = canvas->PaintWorldPoint(&brush, hit.point, erase);
      break;
    case UseMethodType::NearestSurfacePoint:
      painted = canvas->PaintNearestSurfacePoint(&brush, hit.point, erase);
      break;
    case UseMethodType::DirectUV:
      if (!dynamic_cast<engine::MeshCollider*>(hit.collider.Get()))
        engine::Log::Warning("MousePainter: the hit shape is not a triangle mesh; ray casts may be unexpected");
      painted = canvas->PaintUVDirect(&brush, hit.textureCoord, erase);
      break;
  }
  SetTotalNumber(canvas->totalNumber);
  return painted;
}

void MousePainter::SetTotalNumber(int value) {
  if (value == _totalNumber) return;
  if (Game* g = GetGame()) g->OnScore();
  _totalNumber = value;
}

}  // namespace CleanToiletGame
