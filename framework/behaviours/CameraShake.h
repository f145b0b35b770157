// Shakes an object (the main camera unless told) around its rest position; the shake fades as
// its remaining time runs down and ends exactly at the rest position.
#pragma once

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Transform;
}

namespace Brivolt {

class CameraShake : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> camTransform;
  float shakeDuration = 0.0f;
  float shakeAmount = 0.7f;
  float decreaseFactor = 1.0f;
  engine::Vector3 originalPos;
  bool isShaking = false;

  void Shake(float duration);
  // Re-captures the rest position after a level moved the camera.
  void OnUpdatePosition();

 protected:
  void Awake() override;
  void OnEnable() override { OnUpdatePosition(); }
  void Update() override;
};

}  // namespace Brivolt
