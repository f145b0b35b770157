// One thing flying at the face along a straight path in its parent's space, on its own clock. It
// runs its own update (not the controller's): frozen while knocked back or while the hint is up.
#pragma once

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace FaceSwatGame {

class FaceSwat;

struct ObjectComingData {
  float Time = 2.0f;  // seconds the thing takes to fly its path
};

class ObjectComing : public engine::Behaviour {
 public:
  engine::Ref<FaceSwat> _face;
  engine::Vector3 to;        // local end point of the path
  engine::Vector3 startPos;  // local position at creation; where a knocked thing returns

  void SetData(FaceSwat* item, const ObjectComingData& record);
  // Knocked back: after 0.8 x StopSignShowTime it returns to where it was made and goes away.
  void Hit();
  float GetPercent() const { return data.Time > 0 ? timeCounter / data.Time : 1.0f; }
  void OnSetFirstObject() { isFirstObject = true; }
  const ObjectComingData& Data() const { return data; }
  bool IsHit() const { return isHit; }

 protected:
  void Update() override;

 private:
  engine::Ref<FaceSwat> faceSwat;
  ObjectComingData data;
  float timeCounter = 0;
  engine::Vector3 from;
  bool isHit = false;
  bool isFirstObject = false;
  bool isCheckTut = false;
};

}  // namespace FaceSwatGame
