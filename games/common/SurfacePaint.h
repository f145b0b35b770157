// Painting a hit surface the way the cleaning levels' painters do: by one of four methods, on the
// hit object's canvas. Shared code of each game's own painter item.
#pragma once

namespace engine {
struct RaycastHit;
namespace paint {
struct Brush;
class PaintCanvas;
}  // namespace paint
}  // namespace engine

namespace LooGames {

enum class PaintMethod { RaycastHitInfo = 0, WorldPoint = 1, NearestSurfacePoint = 2, DirectUV = 3 };

// Paints (or erases) with the brush on the canvas at the hit; true when it painted. DirectUV on a
// shape that is not a triangle mesh warns (the hit's texture coordinate may be unexpected) and
// still paints there.
bool PaintAtHit(engine::paint::PaintCanvas& canvas, const engine::paint::Brush& brush, PaintMethod method, bool erase,
                const engine::RaycastHit& hit);

}  // namespace LooGames
