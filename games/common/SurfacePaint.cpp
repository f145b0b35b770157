/*
 * Turns a ray-cast hit into one paint or erase call, the method deciding whether the canvas gets
 * the whole hit, its world point or its texture coordinate.
 */
#include "games/common/SurfacePaint.h"

#include "platform/engine/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/paint/PaintCanvas.h"

namespace LooGames {

bool PaintAtHit(engine::paint::PaintCanvas& canvas, const engine::paint::Brush& brush, PaintMethod method, bool erase,
                const engine::RaycastHit& hit) {
  switch (method) {
    case PaintMethod::RaycastHitInfo:
      return canvas.Paint(&brush, hit, erase);
    case PaintMethod::WorldPoint:
      return canvas.PaintWorldPoint(&brush, hit.point, erase);
    case PaintMethod::NearestSurfacePoint:
      return canvas.PaintNearestSurfacePoint(&brush, hit.point, erase);
    case PaintMethod::DirectUV:
      // The cast also gives null when the hit holds no collider, so that case warns too.
      if (!dynamic_cast<engine::MeshCollider*>(hit.collider.Get()))
        engine::Log::Warning("MousePainter: the hit shape is not a triangle mesh; ray casts may be unexpected");
      return canvas.PaintUVDirect(&brush, hit.textureCoord, erase);
  }
  // Reached only by a value outside the four enumerators; nothing is painted then.
  return false;
}

}  // namespace LooGames
