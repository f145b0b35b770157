#include "games/ShootPeeGame/HPBar.h"

#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/GameObject.h"

namespace ShootPeeGame {

void HPBar::OnShowPecent(float fraction) {
  const float f = engine::Mathf::Clamp01(fraction);
  const float x = (f - 1.0f) * SmallX;
  if (engine::Transform* t = tfMoving.Get()) t->SetLocalPosition({x, 0, 0});
  // The piece of the fill still over the track: it starts at the track's left end.
  if (engine::Transform* p = fillPicture.Get()) {
    p->SetLocalPosition({-x * 0.5f, 0, 0});
    engine::Vector3 s = p->localScale();
    p->SetLocalScale({f, s.y, s.z});
    p->gameObject->SetActive(f > 0);
  }
}

}  // namespace ShootPeeGame
