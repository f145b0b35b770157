/*
 * Flies one thing in a straight line, its place worked out from elapsed time and not summed step
 * by step. SetData has to come first, as it clears an earlier hit and takes the current local
 * position as the start of the path. From then on Update runs until the flight ends and FaceSwat
 * is told, or until Hit hands the transform over to a tween.
 */
#include "games/FaceSwatGame/ObjectComing.h"

#include "games/FaceSwatGame/FaceSwat.h"
#include "games/FaceSwatGame/StopSign.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/tween/TransformTweens.h"

namespace FaceSwatGame {

void ObjectComing::SetData(FaceSwat* item, const ObjectComingData& record) {
  isHit = false;
  faceSwat = item;
  _face = item;
  data = record;
  timeCounter = 0;
  gameObject->SetActive(true);
  SetEnabled(true);
  from = transform->localPosition();
}

void ObjectComing::Update() {
  FaceSwat* face = _face.Get();
  if (isHit || (face && face->IsShowTut())) return;
  timeCounter += engine::Time::deltaTime();
  // True from three quarters of the flight on, and acted on once: with Time 2 it fires at
  // timeCounter 1.5, since 1.5 * 4 / 3 = 2.
  if (isFirstObject && !isCheckTut && data.Time <= timeCounter * 4.0f / 3.0f) {
    isCheckTut = true;
    if (face) face->OnCheckShowTut();
  }
  if (timeCounter >= data.Time) {
    SetEnabled(false);
    if (FaceSwat* f = faceSwat.Get()) f->OnObjectEnd(this);
    return;
  }
  transform->SetLocalPosition(engine::Vector3::Lerp(from, to, timeCounter / data.Time));
}

void ObjectComing::Hit() {
  isHit = true;
  engine::Ref<ObjectComing> self = this;
  engine::Tweens::Kill(transform);
  engine::Tweens::LocalMove(transform, startPos, 0.5f)
      .SetDelay(0.8f * StopSign::StopSignShowTime)
      .SetEase(engine::Ease::OUT_CUBIC)
      .OnComplete([self] {
        if (ObjectComing* o = self.Get()) {
          o->gameObject->SetActive(false);
          o->SetEnabled(false);
        }
      });
}

}  // namespace FaceSwatGame
