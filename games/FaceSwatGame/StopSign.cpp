/*
 * Moves the sign up to a spot and down again with two chained tweens. Both public calls end in
 * Pop, which takes just x and y and always starts from FromY and FromZ. The flag isAnim is set
 * before the rise and cleared when the second tween completes.
 */
#include "games/FaceSwatGame/StopSign.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/tween/TransformTweens.h"

namespace FaceSwatGame {

void StopSign::ShowAtPos(engine::Vector3 point) { Pop(point.x, point.y + 4.0f); }

void StopSign::ShowAt(engine::Transform* target) {
  if (!target) return;
  const engine::Vector3 p = target->localPosition();
  Pop(p.x, p.y + BonusY);
}

void StopSign::Pop(float x, float y) {
  engine::Transform* t = transform;
  // A tween still running from an earlier pop would pull the sign elsewhere and clear isAnim too
  // early.
  engine::Tweens::Kill(t);
  t->SetLocalPosition({x, FromY, FromZ});
  isAnim = true;
  engine::Ref<StopSign> self = this;
  engine::Tweens::LocalMoveY(t, y, StopSignShowTime)
      .SetEase(engine::Ease::OUT_QUART)
      .OnComplete([self, t] {
        if (!self) return;
        engine::Tweens::LocalMoveY(t, self->FromY, StopSignShowTime)
            .SetEase(engine::Ease::OUT_QUART)
            .OnComplete([self] {
              if (StopSign* s = self.Get()) s->isAnim = false;
            });
      });
}

}  // namespace FaceSwatGame
