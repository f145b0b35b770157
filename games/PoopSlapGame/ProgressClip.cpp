/*
 * Each frame, converts the logical fill's offset into the visible fill's width and position.
 */
#include "games/PoopSlapGame/ProgressClip.h"

#include <algorithm>

#include "games/PoopSlapGame/SlapItem.h"
#include "platform/engine/object/GameObject.h"

namespace PoopSlapGame {

void ProgressClip::LateUpdate() {
  engine::Transform* logical = movingProgress.Get();
  engine::Transform* fill = visibleFill.Get();
  if (!logical || !fill) return;
  const float full = -SlapItem::DETALX;
  const float inside = std::clamp(full + logical->localPosition().x, 0.0f, full);
  // Half empty, x = -1.275 leaves 1.275 inside: scale 0.5, centre -0.6375, left edge still at
  // -1.275.
  fill->SetLocalScale({std::max(inside / full, 0.0001f), 1, 1});
  fill->SetLocalPosition({-full * 0.5f + inside * 0.5f, 0, fill->localPosition().z});
}

}  // namespace PoopSlapGame
