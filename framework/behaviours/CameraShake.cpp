/*
 * Runs a timed shake: Shake starts the countdown, each Update moves the transform towards a random
 * point around originalPos, and the last one puts it back there exactly. originalPos must
 * therefore be captured while the transform is at rest.
 */
#include "framework/behaviours/CameraShake.h"

#include "platform/engine/Random.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/render/scene/Camera.h"

namespace Brivolt {

void CameraShake::Awake() {
  if (!camTransform)
    if (engine::Camera* cam = engine::Camera::main()) camTransform = cam->transform;
}

void CameraShake::OnUpdatePosition() {
  if (camTransform) originalPos = camTransform->localPosition();
}

void CameraShake::Shake(float duration) {
  isShaking = true;
  shakeDuration = duration;
}

void CameraShake::Update() {
  if (!isShaking || !camTransform) return;
  if (shakeDuration > 0) {
    // The reach shrinks with the time left: shakeAmount 0.7 with 0.5 remaining allows offsets up
    // to 0.35.
    engine::Vector3 target = originalPos + engine::Random::insideUnitSphere() * shakeAmount * shakeDuration;
    camTransform->SetLocalPosition(engine::Vector3::Lerp(camTransform->localPosition(), target, 0.3f));
    shakeDuration -= engine::Time::deltaTime() * decreaseFactor;
  } else {
    shakeDuration = 0.0f;
    camTransform->SetLocalPosition(originalPos);
    isShaking = false;
  }
}

}  // namespace Brivolt
